/*
 * Builds a counting outcome by hand, turns it into a chart model and checks which candidates get
 * bars, in which order and with which cycles per call.
 */
#include "counts/CountsChart.h"

#include <gtest/gtest.h>

namespace {

CountedPass Pass(const std::string& candidate, SubBenchmarkId sub, uint64_t cycles, bool failed = false)
{
    CountedPass pass;
    pass.Candidate = candidate;
    pass.Sub = sub;
    pass.Calls = 10;
    pass.Counts.Ir = cycles;
    pass.Failed = failed;
    return pass;
}

TEST(CountsChart, BarsPerCandidateFewestCyclesFirstWithoutTheFailed)
{
    // Faulty has one good pass of 10 cycles, fewer than any other candidate, yet its one failed
    // pass keeps it out altogether. The others add up to 110, 500 and 1000, the order expected
    // below.
    CountingOutcome outcome;
    outcome.Passes = {
        Pass("(loop only)", SubBenchmarkId::Benchmark1, 50), Pass("(loop only)", SubBenchmarkId::Benchmark2, 60),
        Pass("Slow", SubBenchmarkId::Benchmark1, 900),        Pass("Slow", SubBenchmarkId::Benchmark2, 100),
        Pass("Fast", SubBenchmarkId::Benchmark1, 300),        Pass("Fast", SubBenchmarkId::Benchmark2, 200),
        Pass("Faulty", SubBenchmarkId::Benchmark1, 10),       Pass("Faulty", SubBenchmarkId::Benchmark2, 0, true),
    };
    const ChartModel chart = ChartOfCounts(outcome);
    ASSERT_EQ(chart.Counts.size(), 3u);
    EXPECT_EQ(chart.Counts[0].Name, "(loop only)");
    EXPECT_EQ(chart.Counts[1].Name, "Fast");
    EXPECT_EQ(chart.Counts[2].Name, "Slow");
    // Pass sets 10 calls, so 300 cycles become 30 per call and 200 become 20.
    EXPECT_DOUBLE_EQ(chart.Counts[1].CyclesPerCall[0], 30.0);
    EXPECT_DOUBLE_EQ(chart.Counts[1].CyclesPerCall[1], 20.0);
    EXPECT_EQ(FirstPageOf(chart), ChartPage::Counts);
}

}  // namespace
