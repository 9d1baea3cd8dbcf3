/*
 * Picks the database by its text: a PostgreSQL URL opens PostgresDatabase, empty text throws, and
 * anything else goes to SqliteDatabase.
 */
#include "server/PostgresDatabase.h"
#include "server/ResultsStore.h"
#include "server/SqliteDatabase.h"

std::unique_ptr<ResultsStore> OpenResultsStore(const std::string& db)
{
    if (db.starts_with("postgresql://") || db.starts_with("postgres://"))
        return std::make_unique<ResultsStore>(std::make_unique<PostgresDatabase>(db));
    if (db.empty())
        throw SqlError("--db= names no database");
    return std::make_unique<ResultsStore>(std::make_unique<SqliteDatabase>(db));
}
