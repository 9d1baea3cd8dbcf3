/*
 * Works the form as a user would: selects an item, clicks the validate button, then reads the
 * report, colour, caption and errors. The click returns only when the run is over, so WatchingView
 * records the state in between at each repaint. The fixture creates the form, clears the call
 * counter and sets a fixed random state, from which DrawsSince later tells how many draws a run
 * took. Most tests put their own candidate in place of the selected function.
 */
#include "app/MainUnit.h"
#include "candidates/RandomSource.h"
#include "candidates/StrLCompFunction.h"
#include "platform/GuardedPages.h"
#include "tests/validation/TestCandidates.h"
#include "ui/console/ConsoleView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Remembers what the window showed at each repaint and every error shown.
class WatchingView : public ConsoleView {
public:
    explicit WatchingView(TMainForm& form) : Form(form) {}

    struct Seen {
        std::string Caption;
        TColor Color;
        uint64_t CallsSoFar;
    };
    std::vector<Seen> Repaints;
    std::vector<std::string> Errors;

    void Repaint(TForm&) override
    {
        // The call count is stored as well, to show whether the repaint came before the first call
        // of the candidate.
        Repaints.push_back({Form.ValidateButton.Caption(), Form.ValidationEdit.Color(), CandidateCalls});
    }
    void ShowError(const std::string& message) override { Errors.push_back(message); }

private:
    TMainForm& Form;
};

// The last hexadecimal digit of the function's address, which is its offset within 16 bytes: an
// address ending in 4C gives 12 and so "C".
std::string ExpectedDigit(TStrLCompFunction function)
{
    return std::string(1, "0123456789ABCDEF"[reinterpret_cast<uintptr_t>(function) % 16]);
}

class ValidateButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.Bind(form);
        form.FormCreate(&form);
        // Cleared after FormCreate, so that only what follows the setup is counted.
        CandidateCalls = 0;
        SetRandomState(0x5EED);
    }

    // Selects an item as the user would, then puts a test candidate in
    // place of that item's copy.
    void Select(int index, TStrLCompFunction candidate)
    {
        // The order matters: selecting an item sets StrLCompFunction, so a candidate stored first
        // would be overwritten.
        form.FunctionSelectionRadioGroup.SetItemIndex(index);
        StrLCompFunction = candidate;
    }

    std::string LastLine() { return form.ReportRichEdit.Lines.Get(form.ReportRichEdit.Lines.Count() - 1); }

    // Declared before view, which holds a reference to it and is therefore destroyed first.
    TMainForm form;
    WatchingView view{form};
};

TEST_F(ValidateButton, PassingRunShowsRunningThenAppendsPassedInGreen)
{
    Select(5, CountingCandidate);
    // The counting candidate counts on one thread only.
    form.ValidationWorkers = 1;
    // A text of its own shows that a run changes the colour of this field but not its content.
    form.ValidationEdit.SetText("kept");
    form.ValidateButton.Click();

    ASSERT_EQ(view.Repaints.size(), 1u);
    EXPECT_EQ(view.Repaints[0].Caption, "Running");
    EXPECT_EQ(view.Repaints[0].Color, clBlue);
    // No calls yet, so "Running" was on show before the work began.
    EXPECT_EQ(view.Repaints[0].CallsSoFar, 0u);

    // The sum of the calls that SuiteCountsTest expects for the 15 tests; the 4255 draws are 255
    // for test 3 and 2000 each for tests 14 and 15.
    EXPECT_EQ(CandidateCalls, 359'618'899u);
    EXPECT_EQ(DrawsSince(0x5EED), 4255);
    ASSERT_EQ(form.ReportRichEdit.Lines.Count(), 1);
    EXPECT_EQ(LastLine(), form.FunctionSelectionRadioGroup.Items()[5] + "\t" +
                              ExpectedDigit(CountingCandidate) + "\tPassed");
    EXPECT_EQ(form.ValidationEdit.Color(), clGreen);
    EXPECT_EQ(form.ValidationEdit.Text(), "kept");
    EXPECT_EQ(form.ValidateButton.Caption(), "Validate");
    EXPECT_TRUE(view.Errors.empty());
}

TEST_F(ValidateButton, FailingRunAppendsFailedInRedAtTheEndOfTheReport)
{
    // An earlier line shows that the result is appended and replaces nothing.
    form.ReportRichEdit.Lines.Add("earlier\tline\t3");
    Select(2, IgnoresMaxLen);
    form.ValidateButton.Click();

    // The run ends in test 2, before test 3 takes the first draws.
    EXPECT_EQ(DrawsSince(0x5EED), 0);
    ASSERT_EQ(form.ReportRichEdit.Lines.Count(), 2);
    EXPECT_EQ(form.ReportRichEdit.Lines.Get(0), "earlier\tline\t3");
    EXPECT_EQ(LastLine(), form.FunctionSelectionRadioGroup.Items()[2] + "\t" + ExpectedDigit(IgnoresMaxLen) +
                              "\tFailed");
    EXPECT_EQ(form.ValidationEdit.Color(), clRed);
    EXPECT_EQ(form.ValidateButton.Caption(), "Validate");
    EXPECT_TRUE(view.Errors.empty());
}

TEST_F(ValidateButton, FaultingCandidateLeavesRunningAndBlueTwiceInARowAndTheProgramGoesOn)
{
    GuardedPages pages(4096);
    FaultAddress = pages.Inaccessible();
    Select(7, ReadsInvalidAddress);
    const std::string failedLine =
        form.FunctionSelectionRadioGroup.Items()[7] + "\t" + ExpectedDigit(ReadsInvalidAddress) + "\tFailed";
    // The second click starts from the caption and colour that the first fault left behind, and
    // must still run and add its line.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        form.ValidateButton.Click();
        ASSERT_EQ(form.ReportRichEdit.Lines.Count(), run);
        EXPECT_EQ(LastLine(), failedLine);
        EXPECT_EQ(form.ValidateButton.Caption(), "Running");
        EXPECT_EQ(form.ValidationEdit.Color(), clBlue);
    }
    EXPECT_TRUE(view.Errors.empty());

    // Assigned directly because item 7 is still selected. An ordinary failure after the two faults
    // must bring back the caption and turn the field red.
    StrLCompFunction = ComparesAtMaxLenZero;
    form.ValidateButton.Click();
    EXPECT_EQ(form.ReportRichEdit.Lines.Count(), 3);
    EXPECT_EQ(form.ValidationEdit.Color(), clRed);
    EXPECT_EQ(form.ValidateButton.Caption(), "Validate");
}

// The whole suite on one copy of each implementation, selected and
// validated as the user does it; the other copies are the same bytes.
class BuiltInCandidate : public ValidateButton, public ::testing::WithParamInterface<const char*> {};

TEST_P(BuiltInCandidate, PassesTheWholeSuite)
{
    const std::vector<std::string>& items = form.FunctionSelectionRadioGroup.Items();
    const auto found = std::find(items.begin(), items.end(), GetParam());
    // The index is computed from found, so the test must stop here if the item is missing.
    ASSERT_NE(found, items.end());
    form.FunctionSelectionRadioGroup.SetItemIndex(static_cast<int>(found - items.begin()));
    // Read after the selection, which sets it; the expected digit comes from this copy's own
    // address.
    const TStrLCompFunction copy = StrLCompFunction;

    form.ValidateButton.Click();

    ASSERT_EQ(form.ReportRichEdit.Lines.Count(), 1);
    EXPECT_EQ(LastLine(), std::string(GetParam()) + "\t" + ExpectedDigit(copy) + "\tPassed");
    EXPECT_EQ(form.ValidationEdit.Color(), clGreen);
    EXPECT_EQ(DrawsSince(0x5EED), 4255);
}

INSTANTIATE_TEST_SUITE_P(OneCopyOfEach, BuiltInCandidate,
                         ::testing::Values("StrLCompRTL_a", "StrLComp_XQZ_PAS_1_a", "StrLComp_XQZ_IA32_1_a"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
