/*
 * Keeps runs and submit tokens in one SQL database. The constructor migrates the schema, so later
 * calls find their tables. Calls that run statements take Lock first, and the writing ones open a
 * Transaction inside it, so an exception undoes their work before another thread gets in. A run
 * goes from StoreRuns to Insert, which claims the run's key and then passes its rows to
 * RowInserter, whose batches suit the back end.
 */
#include "server/ResultsStore.h"

#include "platform/FileDigest.h"
#include "platform/IsoDateTime.h"
#include "server/StoreMigrations.h"

#include <cstdio>
#include <ctime>
#include <random>
#include <string_view>

namespace {

// A missing number is bound as NULL, not 0, so that it stays distinct from a real zero.
SqlValue Optional(const std::optional<int64_t>& value)
{
    return value ? SqlValue(*value) : SqlValue();
}

// SqlValue has no boolean, so yes and no are stored as the integers 1 and 0.
SqlValue Flag(bool value)
{
    return static_cast<int64_t>(value ? 1 : 0);
}

// A machine is the client's id where it sent one; a results file's block
// can only be told by what it says about the machine.
std::string MachineKey(const StoredMachine& machine)
{
    if (!machine.MachineId.empty())
        return "id:" + machine.MachineId;
    // The line breaks make "ab" with "c" hash differently from "a" with "bc". Cpu is left out, so
    // blocks that differ in it alone share a machine. The prefixes keep a hash from ever equalling
    // a client's id.
    return "sha256:" + Sha256Hex(machine.Tag + '\n' + machine.CpuDescription + '\n' + machine.Os + '\n' +
                                 machine.TargetClass);
}

// Undoes an unfinished transaction when a statement in it raised.
class Transaction {
public:
    explicit Transaction(SqlDatabase& database) : Database(database) { Database.Begin(); }
    // Runs on an early return too: AddToken relies on this to leave without a commit. An exception
    // must not leave a destructor, hence the catch.
    ~Transaction()
    {
        if (!Done) {
            try {
                Database.Rollback();
            } catch (const SqlError&) {
                // The connection is gone; the database drops the transaction itself.
            }
        }
    }
    void Commit()
    {
        Database.Commit();
        // Set after the database has accepted the commit; when Commit raises, the destructor still
        // tries to roll back.
        Done = true;
    }

private:
    SqlDatabase& Database;
    bool Done = false;
};

// Rows of one table go to PostgreSQL as a few statements of many rows
// each, which saves a round trip per row; SQLite, in this process, is
// fastest one kept statement per row. The statement's text holds the
// table's columns and numbered placeholders only; every value is bound.
class RowInserter {
public:
    RowInserter(SqlDatabase& database, std::string head, std::size_t columns)
        : Database(database), Head(std::move(head)), Columns(columns),
          RowsPerStatement(std::string_view(database.Dialect()) == "sqlite" ? 1 : 200)
    {
    }
    // The row must have exactly Columns values, in the order of the head, since rows are told
    // apart by counting values. A full batch goes out here; a partial one waits for Flush, which
    // the destructor does not call, so a caller that forgets it loses the last rows.
    void Add(std::vector<SqlValue> row)
    {
        Values.insert(Values.end(), std::make_move_iterator(row.begin()), std::make_move_iterator(row.end()));
        if (Values.size() / Columns == RowsPerStatement)
            Flush();
    }
    void Flush()
    {
        if (Values.empty())
            return;
        std::string sql = Head + " VALUES ";
        // Placeholders are numbered through the whole batch, and a new group starts where the
        // index is a multiple of Columns: two rows of three columns give ($1, $2, $3), ($4, $5,
        // $6).
        for (std::size_t value = 0; value < Values.size(); ++value) {
            sql += value % Columns == 0 ? (value == 0 ? "(" : "), (") : ", ";
            sql += '$';
            sql += std::to_string(value + 1);
        }
        sql += ")";
        Database.Query(sql, Values);
        Values.clear();
    }

private:
    SqlDatabase& Database;
    std::string Head;
    std::size_t Columns;
    // Far below the parameters that PostgreSQL takes in one statement.
    std::size_t RowsPerStatement;
    std::vector<SqlValue> Values;
};

void InsertLines(SqlDatabase& database, const std::string& key, const std::vector<StoredLine>& lines)
{
    RowInserter lineRows(database,
                         "INSERT INTO lines (run_key, line_number, candidate, origin, digit, verdict, time1, time2, "
                         "time3, total, failure)",
                         11);
    RowInserter timedRows(database,
                          "INSERT INTO timed_runs (run_key, line_number, sub_benchmark, repetition, nanoseconds, kept, "
                          "disturbed, disturbance)",
                          8);
    for (const StoredLine& line : lines)
        lineRows.Add({key, int64_t{line.Number}, line.Candidate, line.Origin, line.Digit, line.Verdict,
                      Optional(line.Times[0]), Optional(line.Times[1]), Optional(line.Times[2]), Optional(line.Total),
                      line.Failure});
    // Every line before any timed run, each of which refers to its line.
    lineRows.Flush();
    for (const StoredLine& line : lines)
        for (const StoredTimedRun& run : line.TimedRuns)
            timedRows.Add({key, int64_t{line.Number}, int64_t{run.SubBenchmark}, int64_t{run.Repetition},
                           run.Nanoseconds, Flag(run.Kept), Flag(run.Disturbed), run.Disturbance});
    timedRows.Flush();
}

void InsertStandingsAndCounts(SqlDatabase& database, const StoredRun& run)
{
    RowInserter standingRows(database,
                             "INSERT INTO duel_standings (run_key, entry, candidate, baseline, sub_benchmark, ratio, "
                             "low, high, rounds)",
                             9);
    // Standings carry no number of their own, so entry records their order, from 1. The counts
    // below start again at 1.
    int64_t entry = 0;
    for (const StoredStanding& standing : run.Standings)
        standingRows.Add({run.Key, ++entry, standing.Candidate, standing.Baseline, standing.SubBenchmark,
                          standing.Ratio, standing.Low, standing.High, standing.Rounds});
    standingRows.Flush();
    RowInserter countRows(database,
                          "INSERT INTO counts (run_key, entry, candidate, sub_benchmark, figure, per_call)", 6);
    entry = 0;
    for (const StoredCount& count : run.Counts)
        countRows.Add({run.Key, ++entry, count.Candidate, count.SubBenchmark, count.Figure, count.PerCall});
    countRows.Flush();
}

}  // namespace

ResultsStore::ResultsStore(std::unique_ptr<SqlDatabase> database) : Database(std::move(database))
{
    Migrate();
}

void ResultsStore::Migrate()
{
    std::lock_guard guard(Lock);
    // On SQLite, Begin takes the write lock, so a second process starting now reads the version
    // after this one has finished.
    Transaction transaction(*Database);
    Database->Query("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const std::vector<SqlRow> rows = Database->Query("SELECT version FROM schema_version");
    // A new database has the table but no row; without this one the UPDATE below would change
    // nothing.
    if (rows.empty())
        Database->Query("INSERT INTO schema_version (version) VALUES (0)");
    const int64_t current = rows.empty() ? 0 : SqlInteger(rows.front().front());
    const auto migrations = StoreMigrations();
    // back() is taken as the newest version, so the list must be non-empty and in ascending order.
    // The check comes before any migration runs.
    if (current > migrations.back().Version)
        throw SqlError("the results database has schema version " + std::to_string(current) +
                       ", newer than this server knows (" + std::to_string(migrations.back().Version) + ")");
    // At version 2 with migrations 1 to 4, the first two are skipped and 3 and 4 run. They share
    // one transaction, so a failure in 4 undoes 3 as well.
    for (const StoreMigration& migration : migrations) {
        if (migration.Version <= current)
            continue;
        for (const char* statement : migration.Statements)
            Database->Query(statement);
        Database->Query("UPDATE schema_version SET version = $1", {int64_t{migration.Version}});
    }
    transaction.Commit();
}

int ResultsStore::SchemaVersion()
{
    std::lock_guard guard(Lock);
    return static_cast<int>(SqlInteger(Database->Query("SELECT version FROM schema_version").front().front()));
}

bool ResultsStore::HasRun(const std::string& key)
{
    std::lock_guard guard(Lock);
    return !Database->Query("SELECT 1 FROM runs WHERE run_key = $1", {key}).empty();
}

bool ResultsStore::StoreRun(const StoredRun& run)
{
    return StoreRuns({&run, 1}).front();
}

std::vector<bool> ResultsStore::StoreRuns(std::span<const StoredRun> runs)
{
    std::lock_guard guard(Lock);
    Transaction transaction(*Database);
    std::vector<bool> stored;
    // Insert sees the earlier runs of this transaction, so a key that comes twice is stored once:
    // A, B, A into an empty store gives true, true, false.
    for (const StoredRun& run : runs)
        stored.push_back(Insert(run));
    transaction.Commit();
    return stored;
}

// Within the caller's transaction.
bool ResultsStore::Insert(const StoredRun& run)
{
    if (!Database->Query("SELECT 1 FROM runs WHERE run_key = $1", {run.Key}).empty())
        return false;
    const StoredMachine& machine = run.Machine;
    const std::string machineKey = MachineKey(machine);
    // The machine goes in before the run that carries its key. A machine already known keeps the
    // description first stored, even when this run's differs.
    Database->Query("INSERT INTO machines (machine_key, machine_id, tag, cpu, cpu_description, os, target_class) "
                    "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (machine_key) DO NOTHING",
                    {machineKey, machine.MachineId, machine.Tag, machine.Cpu, machine.CpuDescription, machine.Os,
                     machine.TargetClass});
    // Another process may store the same run at the same moment: the
    // key decides, and the loser stores nothing.
    const std::vector<SqlRow> inserted = Database->Query(
        "INSERT INTO runs (run_key, run_id, machine_key, run_date, version, build, compiler, compiler_settings, "
        "kind, quick, source, source_text, stored_at) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13) "
        "ON CONFLICT (run_key) DO NOTHING RETURNING run_key",
        {run.Key, run.RunId.empty() ? SqlValue() : SqlValue(run.RunId), machineKey, run.Date, run.Version, run.Build,
         run.Compiler, run.CompilerSettings, std::string(StoredRunKindName(run.Kind)),
         run.Quick ? Flag(*run.Quick) : SqlValue(), run.Source, run.SourceText, IsoDateTimeText(std::time(nullptr))});
    // RETURNING gives a row only when the run was inserted. After a conflict the lines must not be
    // added to the run already there.
    if (inserted.empty())
        return false;
    InsertLines(*Database, run.Key, run.Lines);
    InsertStandingsAndCounts(*Database, run);
    return true;
}

bool ResultsStore::AddToken(const std::string& name, const std::string& token, std::optional<int64_t> ratePerMinute)
{
    std::lock_guard guard(Lock);
    Transaction transaction(*Database);
    if (!Database->Query("SELECT 1 FROM tokens WHERE name = $1", {name}).empty())
        return false;
    Database->Query("INSERT INTO tokens (token_hash, name, rate_per_minute, created_at) VALUES ($1, $2, $3, $4)",
                    {Sha256Hex(token), name, Optional(ratePerMinute), IsoDateTimeText(std::time(nullptr))});
    transaction.Commit();
    return true;
}

std::optional<TokenInfo> ResultsStore::VerifyToken(const std::string& token)
{
    std::lock_guard guard(Lock);
    // Looked up by its hash, so the stored hashes are never compared with
    // the text itself.
    const std::vector<SqlRow> rows =
        Database->Query("SELECT name, rate_per_minute FROM tokens WHERE token_hash = $1", {Sha256Hex(token)});
    if (rows.empty())
        return std::nullopt;
    TokenInfo info{SqlText(rows.front()[0]), std::nullopt};
    // NULL is tested first because SqlInteger would turn it into a rate of 0 instead of no rate.
    if (!std::holds_alternative<std::monostate>(rows.front()[1]))
        info.RatePerMinute = SqlInteger(rows.front()[1]);
    return info;
}

std::vector<SqlRow> ResultsStore::Query(const std::string& sql, const std::vector<SqlValue>& parameters)
{
    // Lock is not recursive, so members that already hold it must use Database->Query; calling
    // this one would deadlock.
    std::lock_guard guard(Lock);
    return Database->Query(sql, parameters);
}

std::string NewToken()
{
    // The kernel's source, not whatever the library's default device is.
    std::random_device source("/dev/urandom");
    std::string token;
    for (int i = 0; i < 32; ++i) {
        char hex[3];
        // Each draw gives one byte as two digits, leading zero kept (10 becomes 0a), so a token
        // has 64 characters. The third char holds the terminator.
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned>(source() & 0xFF));
        token += hex;
    }
    return token;
}
