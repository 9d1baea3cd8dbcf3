#pragma once

#include "platform/TemporaryFolder.h"
#include "server/PostgresDatabase.h"
#include "server/ResultsStore.h"
#include "server/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <type_traits>

// The back ends that the same storage tests run against. Each test gets
// a database of its own: a fresh SQLite file, or a fresh database in the
// PostgreSQL cluster that ctest started for the whole run.

struct SqliteBackend {
    TemporaryFolder Folder{"strlcomp-store"};
    std::string Location() const { return Folder.Path() + "/results.sqlite"; }
    std::unique_ptr<SqlDatabase> Connect() const { return std::make_unique<SqliteDatabase>(Location()); }
};

// The cluster's URI for one database, from the folder the cluster fixture
// wrote down.
inline std::string PostgresUri(const std::string& database)
{
    const char* state = std::getenv("STRLCOMP_TEST_POSTGRES_STATE");
    std::string folder;
    if (state)
        std::getline(std::ifstream(state), folder);
    if (folder.empty())
        ADD_FAILURE() << "no PostgreSQL cluster: run this test through ctest, which starts one";
    return "postgresql:///" + database + "?host=" + folder + "&user=strlcomp";
}

struct PostgresBackend {
    std::string Name;
    PostgresBackend()
    {
        std::random_device random;
        Name = "store_test_" + std::to_string(random()) + std::to_string(random());
        PostgresDatabase(PostgresUri("postgres")).Query("CREATE DATABASE " + Name);
    }
    ~PostgresBackend()
    {
        try {
            PostgresDatabase(PostgresUri("postgres")).Query("DROP DATABASE IF EXISTS " + Name + " WITH (FORCE)");
        } catch (const SqlError&) {
            // The cluster goes at the end of the run anyway.
        }
    }
    std::string Location() const { return PostgresUri(Name); }
    std::unique_ptr<SqlDatabase> Connect() const { return std::make_unique<PostgresDatabase>(Location()); }
};

// For a typed suite that runs on both: TYPED_TEST_SUITE(Suite, Backends, BackendNames).
using Backends = testing::Types<SqliteBackend, PostgresBackend>;
class BackendNames {
public:
    template <typename T>
    static std::string GetName(int)
    {
        return std::is_same_v<T, SqliteBackend> ? "SQLite" : "PostgreSQL";
    }
};
