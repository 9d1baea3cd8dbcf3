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

struct ChartModel {
    // Implementations: groups by implementation stem, drawn one after the
    // other. Machines: groups by file, the same candidate side by side.
    enum class Grouping { Implementations, Machines };
    Grouping GroupedBy = Grouping::Implementations;
    std::vector<TimingGroup> Groups;
    std::vector<VerdictBar> Verdicts;

    bool HasTimings() const { return !Groups.empty(); }
    bool HasVerdicts() const { return !Verdicts.empty(); }
};

// What one chart shows: the totals of the timing bars (with whiskers), the
// three sub-benchmark times stacked, or the validation verdicts.
enum class ChartPage { Totals, Parts, Verdicts };

// The page a chart opens with: the totals, unless it holds only verdicts.
inline ChartPage FirstPageOf(const ChartModel& chart)
{
    return chart.HasVerdicts() && !chart.HasTimings() ? ChartPage::Verdicts : ChartPage::Totals;
}

// The report's totals are scaled times with no unit of their own.
inline constexpr const char* TotalAxisTitle = "Total time (scaled, lower is faster)";
inline constexpr const char* PartsAxisTitle = "Sub-benchmark times (scaled, lower is faster)";
inline constexpr const char* VerdictAxisTitle = "Validation runs";
