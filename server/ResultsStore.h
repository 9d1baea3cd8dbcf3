#pragma once

#include "server/SqlDatabase.h"
#include "results/StoredRun.h"

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A token that may submit, found by the hash of its text.
struct TokenInfo {
    std::string Name;
    // Submissions a minute; none: the server's default.
    std::optional<int64_t> RatePerMinute;
};

// The results of many machines in one database, SQLite or PostgreSQL, with
// one schema and the same statements on both. Safe to share between
// threads: one call runs at a time.
class ResultsStore {
public:
    // Brings the schema up to date before anything else happens.
    explicit ResultsStore(std::unique_ptr<SqlDatabase> database);

    // Stores the run with its machine, lines and timed runs in one
    // transaction. False when a run with its key is there already; then
    // nothing changes.
    bool StoreRun(const StoredRun& run);
    // The same for many runs in one transaction, which is much faster for
    // an import: all are stored or, when the database fails, none. One
    // answer per run, in order.
    std::vector<bool> StoreRuns(std::span<const StoredRun> runs);
    bool HasRun(const std::string& key);

    // Keeps only the token's SHA-256 hash. False when the name is taken.
    bool AddToken(const std::string& name, const std::string& token, std::optional<int64_t> ratePerMinute);
    std::optional<TokenInfo> VerifyToken(const std::string& token);

    // A read for the web page and the reports: any statement with $1, $2 ...
    // bound to `parameters`, the same text on both back ends.
    std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& parameters = {});

    int SchemaVersion();
    const char* Dialect() const { return Database->Dialect(); }

private:
    void Migrate();
    bool Insert(const StoredRun& run);
    std::unique_ptr<SqlDatabase> Database;
    std::mutex Lock;
};

// Opens the store that the server's --db= value names: a postgresql:// (or
// postgres://) URI, or else an SQLite file's path. A URI that holds a
// password is refused with SqlError: passwords come from libpq's own places
// (~/.pgpass, PGPASSFILE, PGPASSWORD), never from a command line.
std::unique_ptr<ResultsStore> OpenResultsStore(const std::string& db);

// The default of --db=.
inline constexpr const char* DefaultResultsDatabase = "results.sqlite";

// A new token: 32 random bytes from the system's source, in hexadecimal.
std::string NewToken();
