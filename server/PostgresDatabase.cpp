/*
 * Runs SQL statements over one libpq connection and turns the text results into typed cells. The
 * constructor refuses a URI with a password, connects and silences notices; after that every
 * statement, the transaction ones included, goes through Query, which reconnects when needed,
 * binds the parameters and converts the rows. The connection is shared by all methods and no lock
 * is taken here, so calls on one object must not overlap.
 */
#include "server/PostgresDatabase.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdio>
#include <memory>

namespace {

// Type numbers of PostgreSQL's catalogue that come back as numbers.
constexpr Oid BoolType = 16, Int8Type = 20, Int2Type = 21, Int4Type = 23, Float4Type = 700, Float8Type = 701,
              NumericType = 1700;

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Messages of libpq end in a line break, which would split the one-line error texts they are put
// into; a null message gives an empty text.
std::string Trimmed(const char* message)
{
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

SqlValue Cell(const PGresult* result, int row, int column)
{
    // Asked first because PQgetvalue gives an empty text for NULL, which the cases below could not
    // tell from a real value.
    if (PQgetisnull(result, row, column))
        return std::monostate{};
    const char* text = PQgetvalue(result, row, column);
    const std::size_t length = static_cast<std::size_t>(PQgetlength(result, row, column));
    switch (PQftype(result, column)) {
    case BoolType:
        // Booleans arrive as "t" or "f" and become 1 or 0.
        return int64_t{text[0] == 't' ? 1 : 0};
    case Int2Type:
    case Int4Type:
    case Int8Type: {
        int64_t number = 0;
        std::from_chars(text, text + length, number);
        return number;
    }
    case Float4Type:
    case Float8Type:
    // NUMERIC may carry more digits than a double holds; the cell gets the nearest double.
    case NumericType: {
        double number = 0;
        std::from_chars(text, text + length, number);
        return number;
    }
    default:
        return std::string(text, length);
    }
}

// Notices (a table that is there already, and the like) are not errors;
// the server's standard error is kept for what needs telling.
void IgnoreNotice(void*, const char*) {}

}  // namespace

bool ConnectionTextHoldsPassword(const std::string& uri)
{
    // The parser reports only what the text itself sets, so a password from PGPASSWORD does not
    // count here. An empty one counts as none. The error text is freed unread, and the option
    // array ends at a null keyword.
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(uri.c_str(), &error);
    PQfreemem(error);
    if (!options)
        return false;
    bool password = false;
    for (const PQconninfoOption* option = options; option->keyword; ++option)
        if (std::string_view(option->keyword) == "password" && option->val && *option->val)
            password = true;
    PQconninfoFree(options);
    return password;
}

PostgresDatabase::PostgresDatabase(const std::string& uri)
{
    // Checked before connecting, so that a password on a command line is
    // refused even where it would have worked.
    if (ConnectionTextHoldsPassword(uri))
        throw SqlError("the PostgreSQL URI holds a password; leave it out and give it in ~/.pgpass, PGPASSFILE or "
                       "PGPASSWORD instead, where other users cannot read it");
    Connection = PQconnectdb(uri.c_str());
    if (!Connection)
        throw SqlError("cannot connect to PostgreSQL: out of memory");
    if (PQstatus(Connection) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish. The connection
        // has to be closed here, since a constructor that throws never gets its destructor run.
        const std::string message = Trimmed(PQerrorMessage(Connection));
        PQfinish(Connection);
        throw SqlError("cannot connect to PostgreSQL: " + message);
    }
    PQsetNoticeProcessor(Connection, IgnoreNotice, nullptr);
}

PostgresDatabase::~PostgresDatabase()
{
    PQfinish(Connection);
}

std::vector<SqlRow> PostgresDatabase::Query(const std::string& sql, const std::vector<SqlValue>& parameters)
{
    // A connection the server dropped (a restart, an idle timeout) is made
    // again, so that one lost connection costs one statement, not every
    // one after it.
    if (PQstatus(Connection) == CONNECTION_BAD) {
        // Reconnects with the parameters of the first connection. If that fails the connection
        // stays bad, and the next call tries again.
        PQreset(Connection);
        if (PQstatus(Connection) != CONNECTION_OK)
            throw SqlError("lost the connection to PostgreSQL: " + Trimmed(PQerrorMessage(Connection)));
    }
    // Owns the texts that the pointers in values refer to. It has its full size from the start, so
    // no element moves before the statement has run.
    std::vector<std::string> texts(parameters.size());
    std::vector<const char*> values(parameters.size());
    std::vector<Oid> types(parameters.size(), 0);  // 0: the server infers a text's type from its use
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const SqlValue& parameter = parameters[i];
        if (std::holds_alternative<std::monostate>(parameter)) {
            // A null pointer is how libpq takes SQL NULL.
            values[i] = nullptr;
            continue;
        }
        if (std::holds_alternative<int64_t>(parameter)) {
            types[i] = Int8Type;
            texts[i] = std::to_string(std::get<int64_t>(parameter));
        } else if (std::holds_alternative<double>(parameter)) {
            types[i] = Float8Type;
            char number[32];
            // 17 significant digits bring any finite double back exactly: 0.1 is sent as
            // 0.10000000000000001.
            std::snprintf(number, sizeof number, "%.17g", std::get<double>(parameter));
            texts[i] = number;
        } else {
            texts[i] = std::get<std::string>(parameter);
        }
        values[i] = texts[i].c_str();
    }
    // The last 0 asks for results as text, the form Cell parses; the two null pointers say that
    // all parameters are text too.
    const Result result(PQexecParams(Connection, sql.c_str(), static_cast<int>(parameters.size()), types.data(),
                                     values.data(), nullptr, nullptr, 0));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    // Statements without rows, such as BEGIN, end as PGRES_COMMAND_OK and give an empty vector.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw SqlError("PostgreSQL refused a statement: " + Trimmed(PQerrorMessage(Connection)));
    std::vector<SqlRow> rows;
    const int rowCount = PQntuples(result.get());
    const int columnCount = PQnfields(result.get());
    rows.reserve(static_cast<std::size_t>(rowCount));
    for (int row = 0; row < rowCount; ++row) {
        SqlRow cells;
        cells.reserve(static_cast<std::size_t>(columnCount));
        for (int column = 0; column < columnCount; ++column)
            cells.push_back(Cell(result.get(), row, column));
        rows.push_back(std::move(cells));
    }
    return rows;
}

void PostgresDatabase::Begin()
{
    Query("BEGIN");
}

void PostgresDatabase::Commit()
{
    Query("COMMIT");
}

void PostgresDatabase::Rollback()
{
    // Nothing is sent when no transaction is open. One that has failed is not idle, so it is still
    // rolled back.
    if (PQtransactionStatus(Connection) != PQTRANS_IDLE)
        Query("ROLLBACK");
}
