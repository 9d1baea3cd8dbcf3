#pragma once

#include "benchmark/DisturbedRuns.h"

#include <array>
#include <string>
#include <vector>

// What a chart of measurements shows, as plain values that the window and
// the chart files draw alike. Nothing here knows a toolkit.

// One measurement as the chart reads it: a benchmark result, a benchmark
// that failed, or a validation verdict of one candidate copy.
struct ChartSample {
    enum class Kind { Timing, TimingFailed, Passed, Failed };
    std::string Name;
    Kind What = Kind::Timing;
    std::array<double, SubBenchmarksPerBenchmark> Parts{};  // the sub-benchmark times
    double Total = 0;
};

// One bar: one candidate copy. Several results of the copy make the bar
// their median, with a whisker from the fastest to the slowest.
struct TimingBar {
    std::string Name;
    int Runs = 0;        // successful results
    int FailedRuns = 0;  // benchmarks of this copy that failed
    double Median = 0;
    double Fastest = 0;
    double Slowest = 0;
    std::array<double, SubBenchmarksPerBenchmark> PartMedians{};  // each sub-benchmark's own median
    bool Current = false;
};

// Bars that belong together: the copies of one implementation, or the
// candidates of one machine when results files are compared.
struct TimingGroup {
    std::string Title;
    std::vector<TimingBar> Bars;
};

struct VerdictBar {
    std::string Name;
    int Passed = 0;
    int Failed = 0;
    bool Current = false;
};

// One line of a forest plot: a candidate's speed ratio to the baseline in
// one sub-benchmark or in total, with its 95 % interval.
struct ForestRow {
    std::string Candidate;
    std::string Part;  // "Benchmark1" to "Benchmark3", or "Total"
    double Ratio = 1;
    double Low = 1;
    double High = 1;
};

// A duel's result: every candidate's ratios against the one baseline.
struct ForestPlot {
    std::string Baseline;
    std::string Method;
    std::vector<ForestRow> Rows;
};

// One bar of the counts: a candidate's estimated cycles per call in each
// sub-benchmark, from the simulated processor.
struct CountBar {
    std::string Name;
    std::array<double, SubBenchmarksPerBenchmark> CyclesPerCall{};
};

struct ChartModel {
    // Implementations: groups by implementation stem, drawn one after the
    // other. Machines: groups by file, the same candidate side by side.
    enum class Grouping { Implementations, Machines };
    Grouping GroupedBy = Grouping::Implementations;
    std::vector<TimingGroup> Groups;
    std::vector<VerdictBar> Verdicts;
    // What a chart file says of where it comes from (machine, date, program
    // version), under its title; a file may travel far from its batch.
    std::string Caption;
    ForestPlot Forest;
    std::vector<CountBar> Counts;  // in the order drawn, fewest cycles first

    bool HasTimings() const { return !Groups.empty(); }
    bool HasVerdicts() const { return !Verdicts.empty(); }
    bool HasForest() const { return !Forest.Rows.empty(); }
    bool HasCounts() const { return !Counts.empty(); }
};

// What one chart shows: the totals of the timing bars (with whiskers), the
// three sub-benchmark times stacked, or the validation verdicts.
// A duel's chart is its forest plot; the counts of --instructions show
// their estimated cycles per call.
enum class ChartPage { Totals, Parts, Verdicts, Counts, Forest };

// The page a chart opens with: the totals, unless it holds only verdicts,
// is a duel's or holds only counts.
inline ChartPage FirstPageOf(const ChartModel& chart)
{
    if (chart.HasForest() && !chart.HasTimings())
        return ChartPage::Forest;
    if (chart.HasCounts() && !chart.HasTimings() && !chart.HasVerdicts())
        return ChartPage::Counts;
    return chart.HasVerdicts() && !chart.HasTimings() ? ChartPage::Verdicts : ChartPage::Totals;
}

// The pages a chart file holds, one under the other: the first page, and
// for a report's timings the sub-benchmark view and its verdicts too, so
// that a file shows all that the chart window shows.
inline std::vector<ChartPage> FilePagesOf(const ChartModel& chart)
{
    std::vector<ChartPage> pages = {FirstPageOf(chart)};
    if (pages.front() == ChartPage::Totals && chart.GroupedBy == ChartModel::Grouping::Implementations)
        pages.push_back(ChartPage::Parts);
    if (pages.front() == ChartPage::Totals && chart.HasVerdicts())
        pages.push_back(ChartPage::Verdicts);
    return pages;
}

// The report's totals are scaled times with no unit of their own.
inline constexpr const char* TotalAxisTitle = "Total time (scaled, lower is faster)";
inline constexpr const char* PartsAxisTitle = "Sub-benchmark times (scaled, lower is faster)";
inline constexpr const char* VerdictAxisTitle = "Validation runs";
inline constexpr const char* ForestAxisTitle = "Speed against the baseline (above 1: faster), 95 % interval";
inline constexpr const char* CountsAxisTitle = "Estimated cycles per call (simulated processor, lower is faster)";
