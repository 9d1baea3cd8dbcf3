/*
 * Drives the main form through its controls and checks what reaches the report, the global
 * StrLCompFunction and the view that records posted messages and errors. Most tests use the form
 * and view of the fixture; the start-up tests build their own form and call FormCreate themselves,
 * because they depend on what is set before it or on what FormDestroy leaves behind. The last test
 * runs ConsoleView with a small form of its own.
 */
#include "app/MainUnit.h"
#include "candidates/CandidateTable.h"
#include "platform/Exceptions.h"
#include "tests/support/FormFixture.h"
#include "tests/support/RecordingView.h"
#include "ui/console/ConsoleView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class MainFormTest : public FormFixture {
protected:
    // Edits are found by their type among the form's components, so a newly added TEdit joins the
    // checks by itself and changes the expected count.
    std::vector<TEdit*> Fields()
    {
        std::vector<TEdit*> fields;
        for (TComponent* component : form.Components())
            if (auto* edit = dynamic_cast<TEdit*>(component))
                fields.push_back(edit);
        return fields;
    }
};

TEST_F(MainFormTest, StartsWithEmptyFieldsFirstCandidateAndNoMessage)
{
    for (TEdit* field : Fields())
        EXPECT_EQ(field->Text(), "") << field->Name();
    // The count also guards the loop above, which would pass without checking anything if no edit
    // were found.
    EXPECT_EQ(Fields().size(), 14u);
    EXPECT_FALSE(form.J1Edit.Visible());
    EXPECT_FALSE(form.J2Edit.Visible());
    EXPECT_EQ(form.ReportRichEdit.Lines.Count(), 0);
    EXPECT_EQ(form.ReportRichEdit.TabStops(), (std::vector<int>{100, 120, 150, 180, 220}));
    EXPECT_EQ(form.FunctionSelectionRadioGroup.ItemIndex(), 0);
    EXPECT_EQ(StrLCompFunction, CandidateTable()[0].Entry);
    EXPECT_EQ(AlignmentDigit(StrLCompFunction), "C");
    EXPECT_EQ(form.CounterFrequency, 1000000000);
    ASSERT_NE(form.ResultsFileLines, nullptr);
    EXPECT_TRUE(view.Posted.empty());
    EXPECT_TRUE(view.Errors.empty());
}

TEST_F(MainFormTest, ControlsCarryTheirDesignedTextsAndColours)
{
    // This has to be an ASSERT: items 0 and 11 are read next, and a shorter list would be indexed
    // past its end.
    ASSERT_EQ(form.FunctionSelectionRadioGroup.Items().size(), 12u);
    EXPECT_EQ(form.FunctionSelectionRadioGroup.Items()[0], "StrLCompRTL_a");
    EXPECT_EQ(form.FunctionSelectionRadioGroup.Items()[11], "StrLComp_XQZ_IA32_1_d");
    EXPECT_EQ(form.FunctionSelectionRadioGroup.Caption(), "Function Selection");
    EXPECT_EQ(form.BitBtn1.Caption(), "&Close");
    EXPECT_EQ(form.ValidationEdit.Color(), clInfoBk);
    EXPECT_TRUE(form.ValidationEdit.ReadOnly);
    EXPECT_EQ(form.J1Edit.Color(), clWindow);
    EXPECT_FALSE(form.J1Edit.ReadOnly);
    EXPECT_EQ(form.AlignMaxSpreadBenchPercentageEdit.Hint(),
              "Spread due to differences in code alignment inclusive measurement errors");
    EXPECT_EQ(form.CleanResultsButton.Hint(),
              "Removes multiple results from same function. Preserves the fastest result");
    // rfind from position 0 finds a match only at the very start, so this is a prefix test and
    // text may follow the designed caption.
    EXPECT_EQ(form.Caption().rfind(DesignedCaption, 0), 0u);
}

TEST_F(MainFormTest, TabOrderStartsWithTheBatchButtons)
{
    std::vector<std::pair<int, std::string>> stops;
    for (TComponent* component : form.Components())
        if (auto* control = dynamic_cast<TControl*>(component); control && control->TabStop())
            stops.emplace_back(control->TabOrder, control->Name());
    // Pairs sort by tab order first and by name where two orders are equal, which keeps the
    // sequence definite.
    std::sort(stops.begin(), stops.end());
    const std::vector<std::string> first{"BenchmarkAllButton", "ValidateAllButton", "BenchTestButton",
                                         "BenchmarkButton",    "ValidateButton",    "SpreadTestButton"};
    // Fewer stops than expected names would make the loop below read past the end of stops.
    ASSERT_GE(stops.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(stops[i].second, first[i]);
    for (const auto& stop : stops)
        EXPECT_NE(stop.second, "ValidationEdit") << "read-only verdict fields take no tab stop";
}

TEST_F(MainFormTest, ClearEmptiesOnlyTheReport)
{
    form.ReportRichEdit.Lines.Add("StrLCompRTL_a\tC\tPassed");
    form.RuntimeEdit.SetText("1234");
    form.ValidationEdit.SetColor(clGreen);
    form.ClearButton.Click();
    EXPECT_EQ(form.ReportRichEdit.Lines.Count(), 0);
    // Values set beforehand in other controls have to survive the click, which shows that only the
    // report is emptied.
    EXPECT_EQ(form.RuntimeEdit.Text(), "1234");
    EXPECT_EQ(form.ValidationEdit.Color(), clGreen);
}

TEST_F(MainFormTest, SelectionFollowsTheItemAndRejectsNoSelection)
{
    form.FunctionSelectionRadioGroup.SetItemIndex(7);
    EXPECT_EQ(StrLCompFunction, CandidateTable()[7].Entry);

    // Re-selecting the current item calls nothing and changes nothing.
    StrLCompFunction = CandidateTable()[2].Entry;
    form.FunctionSelectionRadioGroup.SetItemIndex(7);
    EXPECT_EQ(StrLCompFunction, CandidateTable()[2].Entry);

    // Brings the function back in line with the selected item 7, so that the check after each
    // refused index compares with a known state.
    StrLCompFunction = CandidateTable()[7].Entry;
    // The twelve items have indexes 0 to 11, so these are the nearest values outside on either
    // side.
    for (int index : {-1, 12}) {
        try {
            form.FunctionSelectionRadioGroup.SetItemIndex(index);
            FAIL() << "index " << index << " was accepted";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), "Invalid Function Number");
        }
        EXPECT_EQ(StrLCompFunction, CandidateTable()[7].Entry);
    }
}

TEST_F(MainFormTest, AnExceptionLeavingAHandlerReachesTheErrorBoxAndTheProgramGoesOn)
{
    // Selecting the current item again does nothing, so a real item is chosen first to make the -1
    // below a change.
    form.FunctionSelectionRadioGroup.SetItemIndex(3);
    // HandleEvent has to stop the exception here; if it let it through, the test would end before
    // the second event.
    form.HandleEvent([&] { form.FunctionSelectionRadioGroup.SetItemIndex(-1); });
    ASSERT_EQ(view.Errors, std::vector<std::string>{"Invalid Function Number"});
    form.HandleEvent([&] { form.FunctionSelectionRadioGroup.SetItemIndex(5); });
    EXPECT_EQ(StrLCompFunction, CandidateTable()[5].Entry);
    // Still one error: the second event went through without adding another.
    EXPECT_EQ(view.Errors.size(), 1u);
}

TEST(MainFormStartUp, AnyParameterPostsTheCommandLineMessageOnce)
{
    TMainForm form;
    // The options are set and the view is bound before FormCreate, so that whatever it posts on
    // account of a parameter is recorded.
    form.CommandLine = ReadProgramOptions({"some-file.txt"}, true);
    RecordingView view;
    view.Bind(form);
    form.FormCreate(&form);
    // Comparing the whole list also rules out a second posting.
    EXPECT_EQ(view.Posted, std::vector<int>{0x0401});
}

TEST(MainFormStartUp, DestroyReleasesTheResultsLines)
{
    TMainForm form;
    form.FormCreate(&form);
    form.FormDestroy(&form);
    // The pointer itself has to be reset, not just the lines freed, or it would be left dangling.
    EXPECT_EQ(form.ResultsFileLines, nullptr);
}

TEST(ConsoleViewTest, RunsPostedMessagesAndReportsWhetherTheFormWasClosed)
{
    // Message 1 closes the form and any other number throws, which gives Run its two ways to end.
    struct ClosingForm : TForm {
        ClosingForm() : TForm(10, 10, "t") {}
        void DispatchMessage(int message) override
        {
            if (message == 1)
                Close();
            else
                throw Exception("boom");
        }
    };
    {
        ClosingForm form;
        ConsoleView view;
        view.Bind(form);
        // Posted before Run starts, so the message has to be kept until then.
        form.PostMessage(1);
        EXPECT_EQ(view.Run(form), 0);
    }
    {
        ClosingForm form;
        ConsoleView view;
        view.Bind(form);
        form.PostMessage(2);
        // Capturing has to begin before Run writes the error. The result is 1 because the
        // exception ended the run with the form still open, and the view adds the newline after
        // the message.
        testing::internal::CaptureStderr();
        EXPECT_EQ(view.Run(form), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "boom\n");
    }
}

}  // namespace
