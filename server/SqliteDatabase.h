#pragma once

#include "server/SqlDatabase.h"

#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// An SQLite file, created when it is not there yet. Raises SqlError when it
// cannot be opened.
class SqliteDatabase : public SqlDatabase {
public:
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& parameters = {}) override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;
    const char* Dialect() const override { return "sqlite"; }

private:
    sqlite3_stmt* Prepared(const std::string& sql);
    void FinalizePrepared();
    sqlite3* Connection = nullptr;
    // Statements are kept prepared by their text: the store runs the same
    // few again and again.
    std::unordered_map<std::string, sqlite3_stmt*> Statements;
};
