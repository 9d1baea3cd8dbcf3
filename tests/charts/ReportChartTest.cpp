/*
 * Checks the chart model that the main form makes from its own report, and the option checks for
 * charts on the command line. The form tests fill the report through the button handlers or by
 * adding lines, then ask for the model, which reflects the lines present at that moment. Cleaning
 * or clearing the report must therefore change the next model. No chart is drawn here.
 */
#include "tests/support/FormFixture.h"

#include "app/MainUnitChart.h"
#include "benchmark/BenchmarkSettings.h"
#include "candidates/CandidateTable.h"
#include "results/MeasurementRecord.h"

#include <string>
#include <vector>

namespace {

using ReportChartTest = FormFixture;

// The twelve built-in copies; these tests load nothing.
const int CandidateCount = static_cast<int>(CandidateTable().size());

// Benchmark All over the twelve built-ins, with a workload of one
// repetition per timed run.
void QuickBenchmarkAll(TMainForm& form)
{
    const ScopedBenchmarkSettings quick({.FixedTableRepetitions = 1, .RandomTableRepetitions = 1});
    for (int index = 0; index < CandidateCount; ++index) {
        form.FunctionSelectionRadioGroup.SetItemIndex(index);
        form.BenchmarkButtonClick(nullptr);
    }
}

TEST_F(ReportChartTest, TheTwelveBuiltInsMakeThreeGroupsOfFourCopies)
{
    QuickBenchmarkAll(form);
    const ChartModel chart = form.ChartOfReport();
    ASSERT_EQ(chart.Groups.size(), 3u);
    std::vector<std::string> names;
    for (const TimingGroup& group : chart.Groups) {
        ASSERT_EQ(group.Bars.size(), 4u) << group.Title;
        for (const TimingBar& bar : group.Bars) {
            names.push_back(bar.Name);
            EXPECT_EQ(bar.Runs, 1) << bar.Name;
            EXPECT_EQ(bar.Fastest, bar.Median);
            EXPECT_EQ(bar.Slowest, bar.Median);
            // The benchmark loop leaves the last candidate selected, so only the last bar is
            // expected to be current.
            EXPECT_EQ(bar.Current, bar.Name == CandidateTable()[CandidateCount - 1].DisplayName);
        }
    }
    // Read group by group, the bars must give the same order as the selection list on the form.
    EXPECT_EQ(names, form.FunctionSelectionRadioGroup.Items());
    EXPECT_EQ(chart.Groups[0].Title, "StrLCompRTL");
}

TEST_F(ReportChartTest, CleanResultsLeavesOneRunPerCopy)
{
    QuickBenchmarkAll(form);
    QuickBenchmarkAll(form);
    // Two passes over all candidates give two runs per copy. Cleaning reduces them to one, and
    // clearing then removes the timings altogether.
    EXPECT_EQ(form.ChartOfReport().Groups[1].Bars[2].Runs, 2);
    form.CleanResultsButtonClick(nullptr);
    for (const TimingGroup& group : form.ChartOfReport().Groups)
        for (const TimingBar& bar : group.Bars)
            EXPECT_EQ(bar.Runs, 1) << bar.Name;
    form.ClearButtonClick(nullptr);
    EXPECT_FALSE(form.ChartOfReport().HasTimings());
}

TEST_F(ReportChartTest, ValidationLinesBesideBenchmarkLinesGiveBothCharts)
{
    std::array<SubBenchmarkMeasurement, SubBenchmarksPerBenchmark> parts{};
    // The other two parts stay zero from the initialisation, so the total, and with it the median
    // of the single run, is 60.
    parts[0].ScaledTime = 60;
    form.AddReportLine(ValidationRecord("StrLComp_XQZ_PAS_1_a", "4", 0, true));
    form.AddReportLine(ValidationRecord("StrLComp_XQZ_IA32_1_c", "8", 0, false));
    form.AddReportLine(BenchmarkRecord("StrLCompRTL_b", "4", 0, 1000000000, parts));
    form.AddReportLine(ValidationRecord("StrLComp_XQZ_PAS_1_a", "4", 0, true));
    // A line without a record of its own measured nothing.
    form.ReportRichEdit.Lines.Add("StrLCompRTL_c\t8\tPassed");
    const ChartModel chart = form.ChartOfReport();
    ASSERT_EQ(chart.Verdicts.size(), 2u);
    EXPECT_EQ(chart.Verdicts[0].Name, "StrLComp_XQZ_PAS_1_a");
    EXPECT_EQ(chart.Verdicts[0].Passed, 2);
    EXPECT_EQ(chart.Verdicts[1].Failed, 1);
    ASSERT_EQ(chart.Groups.size(), 1u);
    EXPECT_EQ(chart.Groups[0].Bars.at(0).Median, 60);
    // With both timings and verdicts present, the totals page comes first.
    EXPECT_EQ(FirstPageOf(chart), ChartPage::Totals);
}

// The second argument tells the parser whether charts are in the build, so one test program covers
// both situations. A case without an error text expects an empty error list.
TEST(ChartOption, ChecksComeBeforeAnyBatch)
{
    struct Case {
        std::vector<std::string> Parameters;
        bool ChartsInBuild;
        std::optional<std::string> Error;
    };
    const Case cases[] = {
        {{"/B"}, false, std::nullopt},
        {{"/B", "--chart=c.svg"}, true, std::nullopt},
        {{"-v", "--chart", "c.PNG"}, true, std::nullopt},
        {{"/B", "--chart=c.svg"}, false, "--chart: charts are not in this build"},
        {{"/C", "--chart=c.svg"}, true,
         "--chart draws the chart of a batch or a comparison: give /B, /V or --compare with it"},
        {{"--compare", "a.txt", "--chart=c.svg"}, true, std::nullopt},
        {{"/B", "--chart=c.jpg"}, true, "--chart: The chart file \"c.jpg\" must end in .svg or .png"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> errors = ReadProgramOptions(c.Parameters, c.ChartsInBuild).Errors;
        // The whole list is compared, so a second, unexpected message fails the case just as a
        // missing one does.
        EXPECT_EQ(errors, c.Error ? std::vector<std::string>{*c.Error} : std::vector<std::string>{})
            << c.Parameters.back();
    }
}

}  // namespace
