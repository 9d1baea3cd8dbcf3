#pragma once

#include <span>

// One step of the schema: the statements that take a store from the
// version before it to its own. Steps are only ever added at the end; a
// step that has shipped is never changed, so that every store that took it
// has the same tables.
struct StoreMigration {
    int Version;
    std::span<const char* const> Statements;
};

// Every step, in order, from version 1.
std::span<const StoreMigration> StoreMigrations();
