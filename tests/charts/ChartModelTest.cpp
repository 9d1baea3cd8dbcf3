/*
 * Checks how measurements become a chart model, without drawing anything. Records turn into
 * samples, and samples with the same candidate name merge into one bar or one verdict, which holds
 * run counts, medians and extremes. Bars are then put into groups, by implementation for a report
 * and by machine for results files. The expected values fix the order of groups and bars as well
 * as their numbers, so a change in sorting shows up here too.
 */
#include "charts/ChartBuilding.h"
#include "charts/ChartFiles.h"
#include "charts/ChartSamples.h"
#include "results/MeasurementRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = ChartSample::Kind;

// Five records go in and four samples come out: the unmeasured record gives none, and the others
// keep their order. The total is the sum of the three scaled times, 10 + 20 + 30 = 60.
TEST(ChartSamples, EachRecordOfAMeasurementGivesItsSample)
{
    std::array<SubBenchmarkMeasurement, SubBenchmarksPerBenchmark> parts{};
    parts[0].ScaledTime = 10;
    parts[1].ScaledTime = 20;
    parts[2].ScaledTime = 30;
    const std::vector<MeasurementRecord> records = {
        BenchmarkRecord("RTL_a", "0", 0, 1000000000, parts), FailedBenchmarkRecord("RTL_b", "4", 0),
        ValidationRecord("PAS_1_a", "8", 0, true),           ValidationRecord("PAS_1_b", "C", 0, false),
        UnmeasuredRecord("RTL_c\t8")};
    const std::vector<ChartSample> samples = SamplesOf(records);
    ASSERT_EQ(samples.size(), 4u);
    EXPECT_EQ(samples[0].Name, "RTL_a");
    EXPECT_EQ(samples[0].What, Kind::Timing);
    EXPECT_EQ(samples[0].Parts, (std::array<double, 3>{10, 20, 30}));
    EXPECT_EQ(samples[0].Total, 60);
    EXPECT_EQ(samples[1].What, Kind::TimingFailed);
    EXPECT_EQ(samples[2].What, Kind::Passed);
    EXPECT_EQ(samples[3].What, Kind::Failed);
    EXPECT_EQ(samples[3].Name, "PAS_1_b");
}

// The total is computed from the parts, so a sample built here cannot contradict itself.
ChartSample Timing(const std::string& name, double a, double b, double c)
{
    return {name, Kind::Timing, {a, b, c}, a + b + c};
}

// The candidate list that decides the order of bars and verdicts in the report tests. It may name
// candidates without samples; those get no bar.
const std::vector<std::string> Order = {"RTL_a", "RTL_b", "RTL_c", "RTL_d", "PAS_1_a", "PAS_1_b"};

TEST(ReportChart, BarsFollowTheCandidateListInGroupsOfOneImplementation)
{
    // As the report holds them: sorted by total, not in list order.
    const ChartModel chart = ChartOfSamples(
        {Timing("PAS_1_b", 1, 1, 1), Timing("RTL_c", 2, 2, 2), Timing("RTL_a", 3, 3, 3), Timing("Loaded", 4, 4, 4)},
        Order, "RTL_c");
    // RTL comes first because the list starts with it, although the PAS_1 sample came first and
    // has the smallest total.
    ASSERT_EQ(chart.Groups.size(), 3u);
    EXPECT_EQ(chart.Groups[0].Title, "RTL");
    EXPECT_EQ(chart.Groups[1].Title, "PAS_1");
    EXPECT_EQ(chart.Groups[2].Title, "Loaded");  // not in the list: last, a group of its own
    ASSERT_EQ(chart.Groups[0].Bars.size(), 2u);
    EXPECT_EQ(chart.Groups[0].Bars[0].Name, "RTL_a");
    EXPECT_EQ(chart.Groups[0].Bars[1].Name, "RTL_c");
    EXPECT_TRUE(chart.Groups[0].Bars[1].Current);
    EXPECT_FALSE(chart.Groups[0].Bars[0].Current);
    EXPECT_FALSE(chart.HasVerdicts());
    EXPECT_EQ(FirstPageOf(chart), ChartPage::Totals);
}

TEST(ReportChart, RepeatedLinesGiveTheMedianWithFastestAndSlowest)
{
    const ChartModel chart = ChartOfSamples({Timing("RTL_a", 10, 20, 70), Timing("RTL_a", 50, 50, 200),
                                             Timing("RTL_a", 30, 20, 60), Timing("RTL_a", 10, 90, 20),
                                             {"RTL_a", Kind::TimingFailed, {}, 0}},
                                            Order, "");
    // The failed run adds to FailedRuns only; its zero total must not become the fastest time or
    // shift the median.
    ASSERT_EQ(chart.Groups.size(), 1u);
    const TimingBar& bar = chart.Groups[0].Bars.at(0);
    EXPECT_EQ(bar.Runs, 4);
    EXPECT_EQ(bar.FailedRuns, 1);
    EXPECT_EQ(bar.Fastest, 100);
    EXPECT_EQ(bar.Slowest, 300);
    // With an even number of runs the median is the mean of the two middle totals, (110 + 120) / 2
    // = 115. The part medians below are taken on their own and add up to 20 + 35 + 65 = 120, so
    // they need not sum to the median total.
    EXPECT_EQ(bar.Median, 115);  // totals 100, 110, 120, 300
    // Each part is the median of its own sub-benchmark.
    EXPECT_EQ(bar.PartMedians, (std::array<double, 3>{20, 35, 65}));
}

// A bar with no successful run still exists, with Runs and Median at zero, so code that divides by
// either must allow for zero.
TEST(ReportChart, ACopyWhoseBenchmarksAllFailedKeepsItsPlace)
{
    const ChartModel chart = ChartOfSamples({{"RTL_b", Kind::TimingFailed, {}, 0}}, Order, "");
    ASSERT_EQ(chart.Groups.size(), 1u);
    EXPECT_EQ(chart.Groups[0].Bars.at(0).Runs, 0);
    EXPECT_EQ(chart.Groups[0].Bars.at(0).FailedRuns, 1);
    EXPECT_EQ(chart.Groups[0].Bars.at(0).Median, 0);
}

TEST(ReportChart, ValidationLinesCountPassedAndFailedPerCopy)
{
    const ChartModel chart =
        ChartOfSamples({{"PAS_1_a", Kind::Passed}, {"RTL_b", Kind::Failed}, {"PAS_1_a", Kind::Failed},
                        {"PAS_1_a", Kind::Passed}},
                       Order, "PAS_1_a");
    EXPECT_FALSE(chart.HasTimings());
    ASSERT_EQ(chart.Verdicts.size(), 2u);
    // Verdicts follow the candidate list too: RTL_b stands first although a PAS_1_a sample came
    // before it.
    EXPECT_EQ(chart.Verdicts[0].Name, "RTL_b");
    EXPECT_EQ(chart.Verdicts[0].Failed, 1);
    EXPECT_EQ(chart.Verdicts[0].Passed, 0);
    EXPECT_EQ(chart.Verdicts[1].Name, "PAS_1_a");
    EXPECT_EQ(chart.Verdicts[1].Passed, 2);
    EXPECT_EQ(chart.Verdicts[1].Failed, 1);
    EXPECT_TRUE(chart.Verdicts[1].Current);
    EXPECT_EQ(FirstPageOf(chart), ChartPage::Verdicts);
}

TEST(MachineChart, OneGroupPerMachineWithTheCandidatesAtTheSamePlaces)
{
    // Sorted by total, as results files are.
    const ChartModel chart = ChartOfMachines(
        {{"first", {Timing("B_b", 1, 1, 1), Timing("A_a", 2, 2, 2), Timing("B_a", 2, 2, 3)}},
         {"second", {Timing("A_a", 3, 3, 3), Timing("C_a", 4, 4, 4), Timing("A_a", 5, 5, 5)}}});
    EXPECT_EQ(chart.GroupedBy, ChartModel::Grouping::Machines);
    ASSERT_EQ(chart.Groups.size(), 2u);
    EXPECT_EQ(chart.Groups[0].Title, "first");
    ASSERT_EQ(chart.Groups[0].Bars.size(), 3u);
    // No candidate list is given here. B comes before A as it appeared first in the samples, while
    // B_a stands before B_b by name although its total is larger.
    EXPECT_EQ(chart.Groups[0].Bars[0].Name, "B_a");
    EXPECT_EQ(chart.Groups[0].Bars[1].Name, "B_b");
    EXPECT_EQ(chart.Groups[0].Bars[2].Name, "A_a");
    ASSERT_EQ(chart.Groups[1].Bars.size(), 2u);
    EXPECT_EQ(chart.Groups[1].Bars[0].Name, "A_a");
    // The two A_a samples total 9 and 15 and merge into one bar with the median 12.
    EXPECT_EQ(chart.Groups[1].Bars[0].Median, 12);
    EXPECT_EQ(chart.Groups[1].Bars[0].Slowest, 15);
    EXPECT_EQ(chart.Groups[1].Bars[1].Name, "C_a");
}

TEST(MachineChart, ComparedFilesAreGroupsTitledAsTheComparisonsColumns)
{
    // Both files carry the same machine tag, so each title adds the file name to keep the groups
    // apart. The two totals of the first file give (150 + 170) / 2 = 160.
    const ChartModel chart = ChartOfComparison({{"a.txt", "Yonah", {{"A_a", 150}, {"A_a", 170}}},
                                                {"b.txt", "Yonah", {{"A_a", 300.5}}}});
    ASSERT_EQ(chart.Groups.size(), 2u);
    EXPECT_EQ(chart.Groups[0].Title, "Yonah (a.txt)");
    EXPECT_EQ(chart.Groups[1].Title, "Yonah (b.txt)");
    EXPECT_EQ(chart.Groups[0].Bars.at(0).Median, 160);
    EXPECT_EQ(chart.Groups[0].Bars.at(0).Runs, 2);
    EXPECT_EQ(chart.Groups[1].Bars.at(0).Median, 300.5);
}

TEST(ChartFiles, KindByExtensionInEitherCase)
{
    EXPECT_EQ(ChartFileKindOf("a.svg"), ChartFileKind::Svg);
    EXPECT_EQ(ChartFileKindOf("dir/A.PNG"), ChartFileKind::Png);
    // A leading dot begins a file name, not an extension, so this name has no extension at all.
    EXPECT_EQ(ChartFileKindOf(".png"), ChartFileKind::Unknown);
    EXPECT_EQ(ChartFileKindOf("a.jpg"), ChartFileKind::Unknown);
    EXPECT_EQ(ChartFileKindOf("svg"), ChartFileKind::Unknown);
}

}  // namespace
