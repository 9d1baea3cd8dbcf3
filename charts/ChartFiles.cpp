/*
 * Decides a chart file's kind from its name's ending and computes a default size from the number
 * of bars or rows the chart holds.
 */
#include "charts/ChartFiles.h"

#include <algorithm>
#include <cctype>

namespace {

bool EndsWithIgnoringCase(const std::string& text, const std::string& ending)
{
    // The strict comparison refuses a bare ".svg" with no name before it, and keeps the backward
    // comparison from running past the start of `text`.
    return text.size() > ending.size() &&
           std::equal(ending.rbegin(), ending.rend(), text.rbegin(), [](char a, char b) {
               // tolower is undefined for negative values, which a plain char may hold for
               // non-ASCII bytes.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

ChartFileKind ChartFileKindOf(const std::string& path)
{
    if (EndsWithIgnoringCase(path, ".svg"))
        return ChartFileKind::Svg;
    if (EndsWithIgnoringCase(path, ".png"))
        return ChartFileKind::Png;
    return ChartFileKind::Unknown;
}

std::string UnknownChartFileMessage(const std::string& path)
{
    return "The chart file \"" + path + "\" must end in .svg or .png";
}

ChartSize DefaultChartSize(const ChartModel& chart)
{
    // A forest plot lists its rows one under the other.
    if (chart.HasForest() && !chart.HasTimings())
        return {900, std::max(640, 140 + static_cast<int>(chart.Forest.Rows.size()) * 26)};
    // Verdicts or counts set the width only when there are no timings; otherwise the bars of all
    // groups do.
    std::size_t bars = std::max(chart.Verdicts.size(), chart.Counts.size());
    if (chart.HasTimings()) {
        bars = 0;
        for (const TimingGroup& group : chart.Groups)
            bars += group.Bars.size();
    }
    const int perBar = 34;
    // With 21 bars the sum is 874 and the minimum of 900 holds; 22 bars give 908.
    return {std::max(900, 160 + static_cast<int>(bars) * perBar), 640};
}
