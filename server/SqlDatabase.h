#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// A value that goes into or comes out of a statement: NULL, an integer, a
// number or a text. Values only ever reach the database as bound
// parameters, never inside the statement's text.
using SqlValue = std::variant<std::monostate, int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

// What the results store needs of a database, with the same statement text
// on every back end: parameters are written $1, $2, ... in the order of
// the values given.
class SqlDatabase {
public:
    virtual ~SqlDatabase() = default;
    // Runs one statement and returns its rows (none for statements that
    // return nothing). Raises SqlError when the database refuses it.
    virtual std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& parameters = {}) = 0;
    // The statements between Begin and Commit take effect together or not
    // at all; Rollback undoes them.
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // "sqlite" or "postgresql", for the few places that must know.
    virtual const char* Dialect() const = 0;
};

// A statement or a connection the database refused, with its message.
class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text a reader sees for a value: NULL as "", numbers in decimal.
std::string SqlText(const SqlValue& value);
// The value as an integer: 0 for NULL, texts and numbers read as such.
int64_t SqlInteger(const SqlValue& value);
