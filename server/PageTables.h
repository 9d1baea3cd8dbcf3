#pragma once

#include "server/SqlDatabase.h"

#include <string>
#include <string_view>
#include <vector>

// A read's rows as the page and its downloads take them. JSON: an array
// of objects keyed by the column names, numbers as numbers and NULL as
// null; bytes that are not UTF-8 become U+FFFD rather than failing the
// answer. CSV: a header row of the names, then one row per row, lines
// ended by CR LF.
std::string TableJson(const std::vector<std::string_view>& columns, const std::vector<SqlRow>& rows);
std::string TableCsv(const std::vector<std::string_view>& columns, const std::vector<SqlRow>& rows);
