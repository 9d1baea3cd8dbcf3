#pragma once

#include "server/PageQueries.h"
#include "server/SqlDatabase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

class ResultsStore;

// The request's parameters by name.
using PageParameters = std::map<std::string, std::string, std::less<>>;

// Runs the page's reads and keeps their answers while the store holds the
// same runs, so that a page read many times between two submissions costs
// the database once. Runs are only ever added, each with all its lines in
// one transaction, so the number of runs tells whether an answer is still
// what the database holds, and the timed lines that totals are summed up
// from are kept too: after a submission only the new run's lines are read.
// Safe to share between the server's threads.
class PageReads {
public:
    explicit PageReads(ResultsStore& store) : Store(store) {}

    // The rows of the query, each statement given the parameters it names,
    // shaped for the page. Raises SqlError when the database refuses a read.
    std::vector<SqlRow> Read(const PageQuery& query, const PageParameters& parameters);

private:
    // The timed lines of one lines statement, and the runs they are of.
    struct KeptLines {
        std::set<std::string> Runs;
        std::vector<SqlRow> Rows;
    };

    std::vector<SqlRow> ReadFromStore(const PageQuery& query, const PageParameters& parameters);
    const std::vector<SqlRow>& TimedLines(const PageQuery& query, const PageParameters& parameters);

    ResultsStore& Store;
    std::mutex Lock;
    std::optional<int64_t> RunsAnswered;  // the number of runs the kept answers were read from
    std::map<std::string, std::vector<SqlRow>> Answers;
    std::mutex LinesLock;  // held while kept lines are read and summed up
    std::map<std::string, KeptLines> Lines;
};
