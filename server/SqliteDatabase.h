#pragma once

#include "server/SqlDatabase.h"

#include <memory>
#include <string>

struct sqlite3;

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
    sqlite3* Connection = nullptr;
    std::string Path;
};
