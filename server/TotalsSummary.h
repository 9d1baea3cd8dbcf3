#pragma once

#include "server/SqlDatabase.h"

#include <cstddef>
#include <vector>

// Many lines' totals summed up per group, in the program rather than in
// SQL: a median needs each group's totals in order, which both databases
// can give only by numbering every line, and that costs many times more
// than reading the lines once.
//
// Each of `runs` is a run's key, the group columns it gives and its
// machine; each of `lines` is its run's key, the group columns the line
// gives and its total. Lines of runs that are not among `runs` do not
// count. Each group becomes one row: the run's group columns and the
// line's, then the number of machines, the number of lines, the median
// total, the fastest and the slowest total, and the spread of those two in
// percent of their mean (NULL when both are 0). Groups are ordered by
// their first `sectionColumns` columns, then by median, then by their
// other columns.
inline constexpr std::size_t SummaryColumns = 6;
std::vector<SqlRow> SummariseTotals(const std::vector<SqlRow>& runs, const std::vector<SqlRow>& lines,
                                    std::size_t sectionColumns);
