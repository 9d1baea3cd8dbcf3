#pragma once

#include "server/SqlDatabase.h"

#include <string>

struct pg_conn;

// A PostgreSQL database through libpq, reached by a connection URI. Raises
// SqlError when the URI holds a password (they come from libpq's own
// places: ~/.pgpass, PGPASSFILE, PGPASSWORD) or the server cannot be
// reached.
class PostgresDatabase : public SqlDatabase {
public:
    explicit PostgresDatabase(const std::string& uri);
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& parameters = {}) override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;
    const char* Dialect() const override { return "postgresql"; }

private:
    pg_conn* Connection = nullptr;
};

// True when a connection string or URI names a password, in any form libpq
// reads one from it. A text libpq cannot parse counts as none; connecting
// then says what is wrong with it.
bool ConnectionTextHoldsPassword(const std::string& uri);
