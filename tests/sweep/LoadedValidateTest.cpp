// "Validate" of a loaded candidate: the fifteen tests, then the sweep; the
// wrong examples pass the first and fail the second, with their case.
#include "app/MainUnit.h"
#include "candidates/CandidateLoading.h"
#include "platform/ChildProcess.h"
#include "tests/batch/BatchFixture.h"
#include "validation/Sweep.h"
#include "validation/SweepCases.h"

namespace {

class LoadedValidate : public BatchFixture {
protected:
    ScopedLoadedCandidates Restore;
};

}  // namespace

TEST_F(LoadedValidate, TheWrongExamplesPassTheFifteenTestsAndFailTheSweep)
{
    // The one that never returns is left to a test of its own: it would
    // spin until the time limit.
    const std::vector<CandidateRow> rows =
        LoadCandidates({WRONG_EXAMPLES_LIBRARY ":StrLCompWrongAlignment,StrLCompWrongPageEnd"});
    form.ShowCandidatesInSelection();
    struct Expected {
        const char* Name;
        const char* Said;
    };
    const Expected expected[] = {
        {"StrLCompWrongAlignment", "the candidate 0"},
        {"StrLCompWrongPageEnd", "past Str1's last byte that may be read"},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].DisplayName, expected[i].Name);
        form.ClearButton.Click();
        form.FunctionSelectionRadioGroup.SetItemIndex(static_cast<int>(CandidateTable().size() - rows.size() + i));
        form.ValidateButton.Click();
        ASSERT_EQ(ReportLines().size(), 1u);
        EXPECT_EQ(ReportLines()[0], std::string(expected[i].Name) + "\t" + AlignmentDigit(rows[i].Entry) + "\tFailed");
        const std::string why = form.ReportRichEdit.Lines.Hint(0);
        EXPECT_EQ(why.rfind(std::string(expected[i].Name) + " failed the sweep after the fifteen tests, case ", 0), 0u)
            << why;
        EXPECT_NE(why.find(expected[i].Said), std::string::npos) << why;
        EXPECT_EQ(form.ValidateButton.Caption(), "Validate");
    }
}

TEST_F(LoadedValidate, TheWrongExampleThatNeverReturnsHangsOnALongSweepCase)
{
    const std::vector<CandidateRow> rows = LoadCandidates({WRONG_EXAMPLES_LIBRARY ":StrLCompWrongLongLoop"});
    ASSERT_EQ(rows.size(), 1u);
    // Two equal strings of 64 KiB compared over more than their length.
    int64_t longEqual = -1;
    for (int64_t index = 0; index < SweepCaseCount() && longEqual < 0; ++index) {
        const SweepCase c = SweepCaseAt(index);
        if (c.Length == LongestSweepLength && c.Difference == NoDifference && c.MaxLen > c.Length)
            longEqual = index;
    }
    ASSERT_GE(longEqual, 0);
    const TStrLCompFunction entry = rows[0].Entry;
    const ChildOutcome hung = RunInChildProcess([&] { CheckSweepCase(entry, longEqual); }, 0.5);
    EXPECT_EQ(hung.End, ChildEnd::TimedOut);
    // The case before it is a short one, which it gets right.
    EXPECT_FALSE(CheckSweepCase(entry, 0).Failed());
}
