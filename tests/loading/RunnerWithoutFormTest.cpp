// The runner measures a candidate with no form at all, and its records are
// the ones that the window's buttons add beside their lines.
#include "app/MainUnit.h"
#include "benchmark/BenchStrings.h"
#include "candidates/CandidateLoading.h"
#include "candidates/RandomSource.h"
#include "candidates/ReferenceStrLComp.h"
#include "platform/PerformanceCounter.h"
#include "runner/CandidateRuns.h"
#include "tests/results/KnownRuns.h"
#include "tests/support/RecordingView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Everything a record tells but the moment it was made.
void ExpectSameRecord(const MeasurementRecord& headless, const MeasurementRecord& window)
{
    EXPECT_EQ(ReportLineOf(headless), ReportLineOf(window));
    EXPECT_EQ(headless.Kind, window.Kind);
    EXPECT_EQ(headless.Passed, window.Passed);
    EXPECT_EQ(headless.FailingTest, window.FailingTest);
    EXPECT_EQ(headless.Failure, window.Failure);
    EXPECT_EQ(headless.Reason.Message, window.Reason.Message);
    EXPECT_EQ(headless.Disturbance, window.Disturbance);
    EXPECT_EQ(headless.CounterFrequency, window.CounterFrequency);
    EXPECT_EQ(headless.SubBenchmarksDone, window.SubBenchmarksDone);
    for (std::size_t s = 0; s < headless.SubBenchmarks.size(); ++s) {
        const SubBenchmarkMeasurement& a = headless.SubBenchmarks[s];
        const SubBenchmarkMeasurement& b = window.SubBenchmarks[s];
        EXPECT_EQ(a.Runs.RunTimes, b.Runs.RunTimes) << s;
        EXPECT_EQ(a.Runs.KeptCount, b.Runs.KeptCount) << s;
        EXPECT_EQ(a.Runs.FirstResult, b.Runs.FirstResult) << s;
        EXPECT_EQ(a.Runs.SecondResult, b.Runs.SecondResult) << s;
        EXPECT_EQ(a.CallsPerRun, b.CallsPerRun) << s;
        EXPECT_EQ(a.ScaledTime, b.ScaledTime) << s;
    }
}

struct Measured {
    MeasurementRecord Validation;
    MeasurementRecord Benchmark;
    uint32_t StateAfter = 0;
};

// The validation, then the benchmark, of the row, with the runner alone.
Measured MeasureWithoutForm(std::size_t row)
{
    int64_t frequency = 0;
    EXPECT_TRUE(QueryPerformanceFrequency(frequency));
    FillBenchStrings();
    SetRandomState(0);
    const RunnerSettings settings{frequency, 1, {}, {}};
    Measured measured;
    measured.Validation = ValidateCandidate(CandidateTable()[row], settings);
    {
        const ScopedKnownRuns known(2);
        measured.Benchmark = BenchmarkCandidate(CandidateTable()[row], settings);
    }
    measured.StateAfter = RandomState();
    return measured;
}

// The same through the window's buttons, the row selected as a user would.
Measured MeasureInWindow(std::size_t row)
{
    TMainForm form;
    RecordingView view;
    view.Bind(form);
    form.FormCreate(&form);
    SetRandomState(0);
    form.FunctionSelectionRadioGroup.SetItemIndex(static_cast<int>(row));
    Measured measured;
    form.ValidateButton.Click();
    EXPECT_EQ(form.ReportRichEdit.Lines.Records().size(), 1u);
    measured.Validation = form.ReportRichEdit.Lines.Records().at(0);
    form.ClearButton.Click();
    {
        const ScopedKnownRuns known(2);
        form.BenchmarkButton.Click();
    }
    EXPECT_EQ(form.ReportRichEdit.Lines.Records().size(), 1u);
    measured.Benchmark = form.ReportRichEdit.Lines.Records().at(0);
    measured.StateAfter = RandomState();
    EXPECT_TRUE(view.Errors.empty());
    return measured;
}

struct RunnerCase {
    const char* Name;
    const char* Symbol;  // in the example library; none for a built-in copy
    const char* Verdict;
};

// Orders every pair the other way round, so that validation fails in its
// first test: the suite of a sound candidate costs seconds.
int32_t Reversed(const char* str1, const char* str2, std::size_t maxLen)
{
    return StrLComp(str2, str1, static_cast<uint32_t>(maxLen));
}

class RunnerWithoutForm : public ::testing::TestWithParam<RunnerCase> {
protected:
    ScopedLoadedCandidates Restore;
    ScopedCandidateEntry BuiltInRow{6, &Reversed};
};

TEST_P(RunnerWithoutForm, ValidatesAndBenchmarksAsTheWindowDoes)
{
    std::size_t row = 6;  // a built-in row, run in this process
    if (GetParam().Symbol) {
        LoadCandidates({std::string(EXAMPLE_LIBRARY) + ":" + GetParam().Symbol});
        row = CandidateTable().size() - 1;
    }
    const Measured headless = MeasureWithoutForm(row);
    const Measured window = MeasureInWindow(row);

    EXPECT_EQ(ReportLineOf(headless.Validation), CandidateTable()[row].DisplayName + "\t" +
                                                      AlignmentDigit(CandidateTable()[row].Entry) + "\t" + GetParam().Verdict);
    ASSERT_EQ(headless.Benchmark.Kind, RecordKind::Benchmark) << headless.Benchmark.Reason.Message;
    ExpectSameRecord(headless.Validation, window.Validation);
    ExpectSameRecord(headless.Benchmark, window.Benchmark);
    // The same draws either way.
    EXPECT_EQ(headless.StateAfter, window.StateAfter);
}

INSTANTIATE_TEST_SUITE_P(BuiltInAndLoaded, RunnerWithoutForm,
                         ::testing::Values(RunnerCase{"BuiltIn", nullptr, "Failed"},
                                           RunnerCase{"Loaded", "StrLCompExampleWrong", "Failed"}),
                         [](const ::testing::TestParamInfo<RunnerCase>& info) { return std::string(info.param.Name); });

}  // namespace
