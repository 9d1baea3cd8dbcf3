/*
 * Turns rows of typed cells into one text, as JSON or as CSV. Both writers walk the rows in order
 * and convert cell by cell: the JSON side keeps the type of each value, the CSV side reduces it to
 * text first.
 */
#include "server/PageTables.h"

#include "results/CsvText.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace {

nlohmann::ordered_json JsonValue(const SqlValue& value)
{
    if (std::holds_alternative<int64_t>(value))
        return std::get<int64_t>(value);
    if (std::holds_alternative<double>(value))
        return std::get<double>(value);
    if (std::holds_alternative<std::string>(value))
        return std::get<std::string>(value);
    return nullptr;
}

// The shortest text that reads back as the same number, so that a CSV
// cell and the JSON value agree.
std::string CsvValue(const SqlValue& value)
{
    if (!std::holds_alternative<double>(value))
        return SqlText(value);
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so to_chars has room enough and its error code is not looked at.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, std::get<double>(value)).ptr;
    return std::string(text, end);
}

}  // namespace

std::string TableJson(const std::vector<std::string_view>& columns, const std::vector<SqlRow>& rows)
{
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    for (const SqlRow& row : rows) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        // Stops at the shorter of the two, so a row with fewer cells than there are names gives an
        // object without the last keys.
        for (std::size_t column = 0; column < columns.size() && column < row.size(); ++column)
            object[std::string(columns[column])] = JsonValue(row[column]);
        table.push_back(std::move(object));
    }
    return table.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string TableCsv(const std::vector<std::string_view>& columns, const std::vector<SqlRow>& rows)
{
    std::string csv = CsvRow(std::vector<std::string>(columns.begin(), columns.end())) + "\r\n";
    for (const SqlRow& row : rows) {
        std::vector<std::string> fields;
        for (const SqlValue& value : row)
            fields.push_back(CsvValue(value));
        csv += CsvRow(fields) + "\r\n";
    }
    return csv;
}
