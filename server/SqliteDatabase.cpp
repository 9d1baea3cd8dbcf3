/*
 * Runs the store's statements on one SQLite connection. Query gets a kept statement from Prepared,
 * binds the values by parameter name, steps through the rows and copies them out; StatementUse
 * then resets the statement, also after an exception. Begin, Commit and Rollback go through Query
 * as well. Kept statements belong to the connection and must be finalized before it is closed.
 */
#include "server/SqliteDatabase.h"

#include <sqlite3.h>

namespace {

// Past this many kept statements, they are all dropped and prepared again
// as they come: only statements made of changing texts would get there.
constexpr std::size_t MaxPreparedStatements = 256;

// Makes a kept statement ready for its next use however this one ends.
struct StatementUse {
    sqlite3_stmt* Handle;
    ~StatementUse()
    {
        // A SELECT left without a reset would keep its read transaction open. Clearing the
        // bindings frees the copied texts and keeps old values out of the next use.
        sqlite3_reset(Handle);
        sqlite3_clear_bindings(Handle);
    }
};

void Bind(sqlite3_stmt* statement, int index, const SqlValue& value)
{
    int result = SQLITE_OK;
    if (std::holds_alternative<int64_t>(value))
        result = sqlite3_bind_int64(statement, index, std::get<int64_t>(value));
    else if (std::holds_alternative<double>(value))
        result = sqlite3_bind_double(statement, index, std::get<double>(value));
    else if (std::holds_alternative<std::string>(value)) {
        const std::string& text = std::get<std::string>(value);
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's value need not outlive the
        // call. The length is given, so a text may hold zero bytes.
        result = sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else
        result = sqlite3_bind_null(statement, index);
    if (result != SQLITE_OK)
        throw SqlError(std::string("SQLite could not bind a parameter: ") + sqlite3_errstr(result));
}

SqlValue Column(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return static_cast<int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        return std::monostate{};
    default: {
        // The text is asked for before its length, since sqlite3_column_text may convert the value
        // and so change the byte count.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    }
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path)
{
    const int result = sqlite3_open_v2(path.c_str(), &Connection,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (result != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails. Its message is copied before the
        // close that ends it, and without a handle the result code supplies the text.
        const std::string message = Connection ? sqlite3_errmsg(Connection) : sqlite3_errstr(result);
        sqlite3_close(Connection);
        Connection = nullptr;
        throw SqlError("cannot open the SQLite database " + path + ": " + message);
    }
    // Readers go on while a submission is written, and a second process
    // (an import beside the running server) waits for the lock instead of
    // failing at once.
    sqlite3_busy_timeout(Connection, 10000);
    // The destructor does not run for an object whose constructor raises, so the statements and
    // the connection are released here.
    try {
        Query("PRAGMA journal_mode=WAL");
        Query("PRAGMA synchronous=NORMAL");
        Query("PRAGMA foreign_keys=ON");
    } catch (...) {
        FinalizePrepared();
        sqlite3_close(Connection);
        throw;
    }
}

SqliteDatabase::~SqliteDatabase()
{
    FinalizePrepared();
    sqlite3_close(Connection);
}

// Also empties the map, so no finalized handle can be found again. Prepared calls this before it
// makes a new statement; no other Query may be using a kept one then.
void SqliteDatabase::FinalizePrepared()
{
    for (auto& [sql, statement] : Statements)
        sqlite3_finalize(statement);
    Statements.clear();
}

sqlite3_stmt* SqliteDatabase::Prepared(const std::string& sql)
{
    if (const auto found = Statements.find(sql); found != Statements.end())
        return found->second;
    if (Statements.size() >= MaxPreparedStatements)
        FinalizePrepared();
    sqlite3_stmt* statement = nullptr;
    // The length counts the terminating zero, which spares SQLite a copy of the text.
    if (sqlite3_prepare_v3(Connection, sql.c_str(), static_cast<int>(sql.size() + 1), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw SqlError("SQLite refused a statement: " + std::string(sqlite3_errmsg(Connection)));
    }
    Statements.emplace(sql, statement);
    return statement;
}

std::vector<SqlRow> SqliteDatabase::Query(const std::string& sql, const std::vector<SqlValue>& parameters)
{
    const StatementUse statement{Prepared(sql)};
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        std::string name = "$";
        name += std::to_string(i + 1);
        // SQLite treats $1 as a name, not a number, and indexes names by first appearance: in "b =
        // $2 AND a = $1", $2 has index 1. Looking names up keeps the values in their places.
        const int index = sqlite3_bind_parameter_index(statement.Handle, name.c_str());
        if (index == 0)
            throw SqlError("SQLite: the statement has no parameter " + name);
        Bind(statement.Handle, index, parameters[i]);
    }
    std::vector<SqlRow> rows;
    for (;;) {
        const int step = sqlite3_step(statement.Handle);
        if (step == SQLITE_DONE)
            return rows;
        // The message is copied into the exception before StatementUse resets the statement.
        if (step != SQLITE_ROW)
            throw SqlError("SQLite failed: " + std::string(sqlite3_errmsg(Connection)));
        SqlRow row;
        const int columns = sqlite3_column_count(statement.Handle);
        for (int column = 0; column < columns; ++column)
            row.push_back(Column(statement.Handle, column));
        rows.push_back(std::move(row));
    }
}

void SqliteDatabase::Begin()
{
    // Taking the write lock at once keeps two writers from both reading
    // and then one failing on its write.
    Query("BEGIN IMMEDIATE");
}

void SqliteDatabase::Commit()
{
    Query("COMMIT");
}

void SqliteDatabase::Rollback()
{
    // SQLite ends the transaction itself after some errors, and a ROLLBACK would then fail.
    // Autocommit being on shows that none is open.
    if (!sqlite3_get_autocommit(Connection))
        Query("ROLLBACK");
}
