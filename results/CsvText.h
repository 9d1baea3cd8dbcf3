#pragma once

#include <string>
#include <vector>

// CSV as RFC 4180 has it: a field that holds a comma, a quote or a line
// break is quoted, its quotes doubled; fields are joined by commas. The row
// comes without its line end.
std::string CsvField(const std::string& text);
std::string CsvRow(const std::vector<std::string>& fields);
