#pragma once

#include "server/SqlDatabase.h"

#include <cstddef>
#include <vector>

// Many lines' totals summed up per group, in the program rather than in
// SQL: a median needs each group's totals in order, which both databases
// can give only by numbering every line, and that costs many times more
// than reading the lines once.
//
// Each row is the group's columns, then the machine, then the total. Each
// group becomes one row: its columns, then the number of machines, the
// number of lines, the median total, the fastest and the slowest total,
// and the spread of those two in percent of their mean (NULL when both are
// 0). Groups are ordered by their first `sectionColumns` columns, then by
// median, then by their other columns.
inline constexpr std::size_t SummaryColumns = 6;
std::vector<SqlRow> SummariseTotals(const std::vector<SqlRow>& rows, std::size_t groupColumns,
                                    std::size_t sectionColumns);
