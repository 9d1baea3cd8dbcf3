#pragma once

#include "charts/ChartModel.h"

#include <string>

// What a chart file is, by the extension of its name in either case.
enum class ChartFileKind { Unknown, Svg, Png };
ChartFileKind ChartFileKindOf(const std::string& path);

// "The chart file ... must end in .svg or .png" for a name of neither kind.
std::string UnknownChartFileMessage(const std::string& path);

struct ChartSize {
    int Width;
    int Height;
};

// A size at which every name of the chart stands readable beside its
// neighbours: wider with more bars.
ChartSize DefaultChartSize(const ChartModel& chart);
