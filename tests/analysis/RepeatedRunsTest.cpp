/*
 * Drives the form's alignment check, bench test and spread test through their buttons and reads
 * the outcome back from the report lines, the summary fields and the view. Expected names and
 * digits come from the candidate table, so the checks follow the addresses the copies were linked
 * at. The two benchmark commands share a fixture that shortens the runs and swaps in a view which
 * records captions. Totals vary from machine to machine, so the tests check order, counts and
 * values derived from the report itself.
 */
#include "tests/support/FormFixture.h"

#include "analysis/NumberText.h"
#include "analysis/ReportLineFields.h"
#include "benchmark/BenchmarkSettings.h"
#include "candidates/CandidateTable.h"
#include "platform/Locale.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The digit is computed from the entry address at run time, because a literal would tie the tests
// to one link layout.
std::string DigitOf(int index)
{
    return AlignmentDigit(CandidateTable()[static_cast<std::size_t>(index)].Entry);
}

// The twelve built-in copies; these tests load nothing.
const int Candidates = static_cast<int>(CandidateTable().size());

std::string NameOf(int index)
{
    return CandidateTable()[static_cast<std::size_t>(index)].DisplayName;
}

// Remembers what the command buttons said each time the window was drawn.
class CaptionWatchingView : public RecordingView {
public:
    explicit CaptionWatchingView(const TButton& button) : Watched(button) {}
    void Repaint(TForm& form) override
    {
        // The caption is read during the repaint, so the set holds the distinct texts the button
        // had at drawing moments; a caption changed and restored between two repaints leaves no
        // entry.
        RecordingView::Repaint(form);
        Captions.insert(Watched.Caption());
    }
    std::set<std::string> Captions;

private:
    const TButton& Watched;
};

using AlignCheckTest = FormFixture;

TEST_F(AlignCheckTest, OnAnEmptyReportListsEveryCopyAndStaysGreen)
{
    // A leftover text is planted first, so that the empty field expected below proves the check
    // cleared it.
    form.AlignCheckEdit.SetText("old verdict");
    form.AlignCheckButton.Click();

    std::vector<std::string> expected;
    for (int index = 0; index < Candidates; ++index)
        expected.push_back(NameOf(index) + "\t" + DigitOf(index));
    EXPECT_EQ(ReportLines(), expected);
    EXPECT_EQ(form.AlignCheckEdit.Text(), "");
    EXPECT_EQ(form.AlignCheckEdit.Color(), clGreen);
    // The check leaves the last candidate selected, and the function pointer must agree with the
    // radio group.
    EXPECT_EQ(form.FunctionSelectionRadioGroup.ItemIndex(), Candidates - 1);
    EXPECT_EQ(StrLCompFunction, CandidateTable()[Candidates - 1].Entry);
    EXPECT_GE(view.Repaints, 1);
    EXPECT_TRUE(view.Errors.empty());
}

TEST_F(AlignCheckTest, ASecondCheckWithoutClearingStaysGreen)
{
    form.AlignCheckButton.Click();
    form.AlignCheckButton.Click();
    // The report is appended to, not cleared, so each copy stands there twice with the same digit.
    // That repetition must not count as two copies sharing an alignment.
    EXPECT_EQ(form.ReportRichEdit.Lines.Count(), 2 * Candidates);
    EXPECT_EQ(form.AlignCheckEdit.Text(), "");
    EXPECT_EQ(form.AlignCheckEdit.Color(), clGreen);
}

TEST_F(AlignCheckTest, TwoResultsOfOneCopyShareItsDigit)
{
    const int pas1a = 4;
    ASSERT_EQ(NameOf(pas1a), "StrLComp_XQZ_PAS_1_a");
    // Both lines carry the same digit next to each other, which is a clash within one stem even
    // though the copy is the same. The check then adds its own twelve lines, giving 14.
    FillReport({NameOf(pas1a) + "\t" + DigitOf(pas1a) + "\t10\t20\t30\t60",
                NameOf(pas1a) + "\t" + DigitOf(pas1a) + "\t11\t20\t30\t61"});
    form.AlignCheckButton.Click();
    EXPECT_EQ(form.ReportRichEdit.Lines.Count(), 2 + Candidates);
    EXPECT_EQ(form.AlignCheckEdit.Text(), "StrLComp_XQZ_PAS_1");
    EXPECT_EQ(form.AlignCheckEdit.Color(), clRed);
}

// Few repetitions, to be quick; on a fast machine totals may then be 0.
const BenchmarkSettings QuickRuns = {.FixedTableRepetitions = 8, .RandomTableRepetitions = 2};

// StrToFloat throws EConvertError for a score that is not a number, so a verdict line ends the
// calling test here.
std::vector<double> Totals(const std::vector<std::string>& lines)
{
    std::vector<double> totals;
    for (const std::string& line : lines)
        totals.push_back(StrToFloat(ScoreField(line)));
    return totals;
}

// Runs the commands with quick benchmarks and watches the caption of the
// command's own button.
template <TButton TMainForm::*Button>
class RepeatedBenchmarkTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // The base set-up has to run first; from here on repaints and errors are recorded in
        // watcher, which is why the tests below read it and not the fixture's own view.
        form.AttachView(&watcher);
    }
    ScopedBenchmarkSettings quick{QuickRuns};
    CaptionWatchingView watcher{form.*Button};
};

using BenchTestTest = RepeatedBenchmarkTest<&TMainForm::BenchTestButton>;

TEST_F(BenchTestTest, FiveCyclesOverTheFieldLeaveSixtyFiveSortedLines)
{
    form.BenchTestButton.Click();

    const std::vector<std::string> lines = ReportLines();
    // 65 runs over twelve candidates are five full rounds and five more runs. Indexes 0 to 4
    // therefore get six lines and the others five: 5 * 6 + 7 * 5 = 65, with index 4 selected at
    // the end.
    ASSERT_EQ(lines.size(), 65u);
    const std::vector<double> totals = Totals(lines);
    EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end()));
    std::map<std::string, int> linesPerName;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("Failed"), std::string::npos) << line;
        ++linesPerName[LineName(line)];
    }
    for (int index = 0; index < Candidates; ++index)
        EXPECT_EQ(linesPerName[NameOf(index)], index <= 4 ? 6 : 5) << NameOf(index);

    EXPECT_EQ(form.FunctionSelectionRadioGroup.ItemIndex(), 4);
    EXPECT_EQ(form.BenchTestButton.Caption(), "Bench Test");
    // No repaint may show the idle caption, neither before the first run nor after the last; the
    // restored text is checked on the button itself.
    EXPECT_EQ(watcher.Captions, std::set<std::string>{"Running"});
    EXPECT_GE(watcher.Repaints, 1 + 65);
    EXPECT_TRUE(watcher.Errors.empty());
}

using SpreadTestTest = RepeatedBenchmarkTest<&TMainForm::SpreadTestButton>;

TEST_F(SpreadTestTest, TwentyRunsOfTheSelectedCandidateShowTheirWidestSpread)
{
    const int selected = 7;
    form.FunctionSelectionRadioGroup.SetItemIndex(selected);
    form.SpreadTestButton.Click();

    const std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 20u);
    for (const std::string& line : lines)
        EXPECT_EQ(LineName(line), NameOf(selected));
    EXPECT_EQ(form.FunctionSelectionRadioGroup.ItemIndex(), selected);
    EXPECT_EQ(form.SpreadTestButton.Caption(), "Spread Test");
    EXPECT_EQ(watcher.Captions, std::set<std::string>{"Spread Test"});
    EXPECT_GE(watcher.Repaints, 20);

    // The widest of the 190 pairs is the fastest against the slowest run, as
    // the first five characters of their totals read; runs that all timed as
    // 0 have no spread to show.
    std::vector<double> spreadValues;
    for (const std::string& line : lines)
        spreadValues.push_back(StrToFloat(ScoreField(line).substr(0, 5)));
    const double fastest = *std::min_element(spreadValues.begin(), spreadValues.end());
    const double slowest = *std::max_element(spreadValues.begin(), spreadValues.end());
    // The spread is the difference as a percentage of the mean: 100 and 104 give 100 * 4 / 102 =
    // 3.92, shown as 3.9. The zero test also avoids dividing 0 by 0.
    EXPECT_EQ(form.MaxSpreadBenchPercentageEdit.Text(),
              slowest == 0 ? "" : FormatFixed(100 * (slowest - fastest) / ((slowest + fastest) / 2), 1))
        << "fastest " << fastest << ", slowest " << slowest;
    EXPECT_EQ(form.FunctionNameEdit.Text(), NameOf(selected));
}

}  // namespace
