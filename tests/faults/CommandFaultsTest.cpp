// A candidate that faults, in each way a processor can refuse it, during
// the single-candidate commands and the Spread Test: the command records
// its failure line, shows no message, and the program goes on working.
#include "FaultingCandidates.h"

#include "app/MainUnit.h"
#include "benchmark/BenchmarkSettings.h"
#include "tests/support/RecordingView.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// When the candidate faults: at its very first call, or after as many sound
// calls as take validation into its fifth test and the benchmark into the
// timed runs of Benchmark2, past its draws.
constexpr long DeepInside = 200000;
constexpr long AtOnce = 0;

class CommandFaults : public ::testing::TestWithParam<std::tuple<FaultKind, long>> {
protected:
    void SetUp() override
    {
        view.Bind(form);
        form.FormCreate(&form);
        ASSERT_TRUE(view.Errors.empty());
        Late.emplace(std::get<0>(GetParam()).Candidate, std::get<1>(GetParam()));
        StrLCompFunction = LateFault::Candidate;
        Name = form.FunctionSelectionRadioGroup.Items()[0];
        Digit = AlignmentDigit(StrLCompFunction);
    }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < form.ReportRichEdit.Lines.Count(); ++i)
            lines.push_back(form.ReportRichEdit.Lines.Get(i));
        return lines;
    }

    // The program still works: a sound candidate, selected as a user
    // would, gets a complete benchmark line.
    void ExpectASoundBenchmarkAfterwards()
    {
        form.ClearButton.Click();
        form.FunctionSelectionRadioGroup.SetItemIndex(8);
        form.BenchmarkButton.Click();
        const std::vector<std::string> lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("StrLComp_XQZ_IA32_1_a\tC\t", 0), 0u) << lines[0];
        EXPECT_EQ(lines[0].find("Failed"), std::string::npos) << lines[0];
        EXPECT_EQ(form.BenchmarkButton.Caption(), "Benchmark");
        EXPECT_TRUE(view.Errors.empty());
    }

    ScopedBenchmarkSettings Quick{{.FixedTableRepetitions = 1, .RandomTableRepetitions = 1}};
    TMainForm form;
    RecordingView view;
    std::optional<LateFault> Late;
    std::string Name;
    std::string Digit;
};

TEST_P(CommandFaults, ValidateRecordsFailedAndGoesOn)
{
    form.ValidateButton.Click();
    form.ValidateButton.Click();

    const std::string failed = Name + "\t" + Digit + "\tFailed";
    EXPECT_EQ(Lines(), (std::vector<std::string>{failed, failed}));
    EXPECT_EQ(form.ValidateButton.Caption(), "Running");
    EXPECT_EQ(form.ValidationEdit.Color(), clBlue);
    EXPECT_TRUE(view.Errors.empty());
    ExpectASoundBenchmarkAfterwards();
}

TEST_P(CommandFaults, BenchmarkRecordsTheFailureLineAndGoesOn)
{
    form.BenchmarkButton.Click();
    form.BenchmarkButton.Click();

    const std::string failed = Name + "\t" + Digit + "\tFailed\t9999\t9999\t9999";
    EXPECT_EQ(Lines(), (std::vector<std::string>{failed, failed}));
    EXPECT_EQ(form.BenchmarkButton.Caption(), "Running");
    EXPECT_EQ(form.RuntimeEdit.Text(), "");
    EXPECT_TRUE(view.Errors.empty());
    ExpectASoundBenchmarkAfterwards();
}

TEST_P(CommandFaults, SpreadTestCompletesItsTwentyRuns)
{
    form.SpreadTestButton.Click();

    const std::string failed = Name + "\t" + Digit + "\tFailed\t9999\t9999\t9999";
    EXPECT_EQ(Lines(), std::vector<std::string>(20, failed));
    EXPECT_GE(view.Repaints, 20);
    EXPECT_TRUE(view.Errors.empty());
    ExpectASoundBenchmarkAfterwards();
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<FaultKind, long>>& info)
{
    return std::string(std::get<0>(info.param).Name) + (std::get<1>(info.param) == AtOnce ? "AtOnce" : "DeepInside");
}

INSTANTIATE_TEST_SUITE_P(EachFault, CommandFaults,
                         ::testing::Combine(::testing::ValuesIn(FaultKinds), ::testing::Values(AtOnce, DeepInside)),
                         CaseName);

}  // namespace
