#pragma once

#include "charts/ChartModel.h"
#include "results/ComparedResults.h"

#include <string>
#include <vector>

class View;

// Draws the compared files, one group each, into every file of `paths`; a
// file that cannot be written is said on standard error. False then.
bool WriteComparisonChart(View& view, const std::vector<ComparedSource>& sources,
                          const std::vector<std::string>& paths);

// Draws the counts of --instructions into the file, in the same way.
bool WriteCountsChart(View& view, const ChartModel& chart, const std::string& path);
