/*
 * Holds the store's schema as constant SQL text and hands it out as a span of numbered steps. The
 * single step creates the tables for machines, runs, lines, timed runs, duel standings, counts and
 * tokens, with two indexes. Nothing here executes the SQL. The statements have to run in array
 * order, because a table comes before the indexes on it and before the tables whose foreign keys
 * refer to it: machines, then runs, then lines, then timed_runs.
 */
#include "server/StoreMigrations.h"

namespace {

// Written in the SQL that SQLite and PostgreSQL both take: keys are texts
// or composites, never generated numbers, so that storing a run again is
// one INSERT ... ON CONFLICT DO NOTHING on either.
constexpr const char* Version1[] = {
    R"(CREATE TABLE machines (
        machine_key TEXT PRIMARY KEY,
        machine_id TEXT NOT NULL,
        tag TEXT NOT NULL,
        cpu TEXT NOT NULL,
        cpu_description TEXT NOT NULL,
        os TEXT NOT NULL,
        target_class TEXT NOT NULL))",
    R"(CREATE TABLE runs (
        run_key TEXT PRIMARY KEY,
        run_id TEXT,
        machine_key TEXT NOT NULL REFERENCES machines (machine_key),
        run_date TEXT NOT NULL,
        version TEXT NOT NULL,
        build TEXT NOT NULL,
        compiler TEXT NOT NULL,
        compiler_settings TEXT NOT NULL,
        kind TEXT NOT NULL CHECK (kind IN ('benchmark', 'validation', 'duel', 'counts')),
        quick INTEGER,
        source TEXT NOT NULL,
        source_text TEXT NOT NULL,
        stored_at TEXT NOT NULL))",
    "CREATE INDEX runs_by_machine ON runs (machine_key, run_date)",
    R"(CREATE TABLE lines (
        run_key TEXT NOT NULL REFERENCES runs (run_key),
        line_number INTEGER NOT NULL,
        candidate TEXT NOT NULL,
        origin TEXT NOT NULL,
        digit TEXT NOT NULL,
        verdict TEXT NOT NULL,
        time1 BIGINT,
        time2 BIGINT,
        time3 BIGINT,
        total BIGINT,
        failure TEXT NOT NULL,
        PRIMARY KEY (run_key, line_number)))",
    "CREATE INDEX lines_by_candidate ON lines (candidate)",
    R"(CREATE TABLE timed_runs (
        run_key TEXT NOT NULL,
        line_number INTEGER NOT NULL,
        sub_benchmark INTEGER NOT NULL,
        repetition INTEGER NOT NULL,
        nanoseconds DOUBLE PRECISION NOT NULL,
        kept INTEGER NOT NULL,
        disturbed INTEGER NOT NULL,
        disturbance TEXT NOT NULL,
        PRIMARY KEY (run_key, line_number, sub_benchmark, repetition),
        FOREIGN KEY (run_key, line_number) REFERENCES lines (run_key, line_number)))",
    R"(CREATE TABLE duel_standings (
        run_key TEXT NOT NULL REFERENCES runs (run_key),
        entry INTEGER NOT NULL,
        candidate TEXT NOT NULL,
        baseline TEXT NOT NULL,
        sub_benchmark TEXT NOT NULL,
        ratio DOUBLE PRECISION NOT NULL,
        low DOUBLE PRECISION NOT NULL,
        high DOUBLE PRECISION NOT NULL,
        rounds BIGINT NOT NULL,
        PRIMARY KEY (run_key, entry)))",
    R"(CREATE TABLE counts (
        run_key TEXT NOT NULL REFERENCES runs (run_key),
        entry INTEGER NOT NULL,
        candidate TEXT NOT NULL,
        sub_benchmark TEXT NOT NULL,
        figure TEXT NOT NULL,
        per_call DOUBLE PRECISION NOT NULL,
        PRIMARY KEY (run_key, entry)))",
    R"(CREATE TABLE tokens (
        token_hash TEXT PRIMARY KEY,
        name TEXT NOT NULL UNIQUE,
        rate_per_minute BIGINT,
        created_at TEXT NOT NULL))",
};

// Each row pairs a version with its array, and the span takes its length from the array's type, so
// no statement count is kept by hand. A further step needs an array of its own and a row after the
// last one, since readers are promised the steps in order.
constexpr StoreMigration Migrations[] = {
    {1, Version1},
};

}  // namespace

std::span<const StoreMigration> StoreMigrations()
{
    // The span points into a constant array with static storage, so it stays valid as long as the
    // program runs and the caller has nothing to free.
    return Migrations;
}
