#pragma once

#include "charts/ChartModel.h"
#include "results/ComparedResults.h"

#include <optional>
#include <string>
#include <vector>

class View;

// What is wrong with the command line's --chart, checked before any batch
// runs so that a long batch never ends without the chart that was asked
// for: a build without charts, no batch (or comparison) to draw, or a file
// name that is neither .svg nor .png. Nothing when --chart is absent or fine.
std::optional<std::string> ChartOptionError(bool chartsInBuild);

// Draws the compared files, one group each, into every file that --chart
// names; a file that cannot be written is said on standard error. False
// then.
bool WriteComparisonChart(View& view, const std::vector<ComparedSource>& sources);

// Draws the counts of --instructions into the file that --chart names, in
// the same way.
bool WriteCountsChart(View& view, const ChartModel& chart);
