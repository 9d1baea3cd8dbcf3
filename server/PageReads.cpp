#include "server/PageReads.h"

#include "server/ResultsStore.h"
#include "server/TotalsSummary.h"

#include <algorithm>
#include <iterator>

namespace {

// Enough for every view of a busy page; past it the answers are read anew
// rather than kept without bound.
constexpr std::size_t KeptAnswers = 256;
// Lines of the ranking and of the candidates last looked at.
constexpr std::size_t KeptLineSets = 32;
// Past this many new runs (an import), all lines are read again at once.
constexpr std::size_t NewRunsReadOneByOne = 64;

// The values the statement names, in its order; a missing one is the
// empty text.
std::vector<SqlValue> Bound(const PageStatement& statement, const PageParameters& parameters)
{
    std::vector<SqlValue> values;
    for (const std::string_view name : statement.Parameters) {
        const auto given = parameters.find(name);
        values.emplace_back(given == parameters.end() ? std::string() : given->second);
    }
    return values;
}

std::string KeyOf(std::string key, const std::vector<SqlValue>& values)
{
    for (const SqlValue& value : values) {
        const std::string text = SqlText(value);
        key += '\n' + std::to_string(text.size()) + ':' + text;
    }
    return key;
}

std::string AnswerKey(const PageQuery& query, const PageParameters& parameters)
{
    return KeyOf(KeyOf(std::string(query.Name), Bound(query.Statement, parameters)), Bound(query.Lines, parameters));
}

}  // namespace

std::vector<SqlRow> PageReads::Read(const PageQuery& query, const PageParameters& parameters)
{
    const std::vector<SqlRow> count = Store.Query("SELECT COUNT(*) FROM runs");
    const int64_t runs = count.empty() || count.front().empty() ? 0 : SqlInteger(count.front().front());
    const std::string key = AnswerKey(query, parameters);
    {
        const std::lock_guard<std::mutex> hold(Lock);
        if (RunsAnswered != runs) {
            Answers.clear();
            RunsAnswered = runs;
        }
        if (const auto kept = Answers.find(key); kept != Answers.end())
            return kept->second;
    }
    std::vector<SqlRow> rows = ReadFromStore(query, parameters);
    const std::lock_guard<std::mutex> hold(Lock);
    // Another request may have seen more runs meanwhile: an answer read
    // under fewer is not kept beside theirs.
    if (RunsAnswered == runs) {
        if (Answers.size() >= KeptAnswers)
            Answers.clear();
        Answers.emplace(key, rows);
    }
    return rows;
}

std::vector<SqlRow> PageReads::ReadFromStore(const PageQuery& query, const PageParameters& parameters)
{
    if (query.Shape == PageShape::Rows)
        return Store.Query(std::string(query.Statement.Sql), Bound(query.Statement, parameters));
    const std::lock_guard<std::mutex> hold(LinesLock);
    const std::vector<SqlRow> runs = Store.Query(std::string(query.Statement.Sql), Bound(query.Statement, parameters));
    return SummariseTotals(runs, TimedLines(query, parameters), query.SectionColumns);
}

const std::vector<SqlRow>& PageReads::TimedLines(const PageQuery& query, const PageParameters& parameters)
{
    const std::vector<SqlValue> bound = Bound(query.Lines, parameters);
    const std::string key = KeyOf(std::string(query.Lines.Sql), bound);
    if (Lines.size() >= KeptLineSets && Lines.find(key) == Lines.end())
        Lines.clear();
    KeptLines& kept = Lines[key];
    // The runs are read before their lines: every run among them has all
    // its lines stored, and the lines of a run stored in between are left
    // for the next read, which finds that run new.
    std::set<std::string> runs;
    for (const SqlRow& row : Store.Query("SELECT run_key FROM runs"))
        runs.insert(SqlText(row.front()));
    std::vector<std::string> added;
    std::set_difference(runs.begin(), runs.end(), kept.Runs.begin(), kept.Runs.end(), std::back_inserter(added));
    if (kept.Runs.empty() || added.size() > NewRunsReadOneByOne) {
        kept.Rows.clear();
        for (SqlRow& row : Store.Query(std::string(query.Lines.Sql), bound))
            if (runs.count(SqlText(row.front())))
                kept.Rows.push_back(std::move(row));
    } else {
        PageParameters ofRun = parameters;
        for (const std::string& run : added) {
            ofRun.insert_or_assign("run", run);
            for (SqlRow& row : Store.Query(std::string(query.LinesOfRun.Sql), Bound(query.LinesOfRun, ofRun)))
                kept.Rows.push_back(std::move(row));
        }
    }
    kept.Runs = std::move(runs);
    return kept.Rows;
}
