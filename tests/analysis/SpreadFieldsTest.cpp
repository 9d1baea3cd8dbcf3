/*
 * Checks the two spread figures of the form: run to run, which pairs lines of the same name, and
 * alignment, which pairs lines of the same stem. Each test fills the report, calls the updates or
 * clicks a button, and compares a snapshot of all summary fields with the expected one. Both
 * updates work on the report as it stands and keep their results in separate fields, so a test can
 * give one figure a value and expect the other to be blank. Repaint counts show how many times a
 * better pair was found.
 */
#include "tests/support/FormFixture.h"

#include "platform/Exceptions.h"

#include <string>
#include <vector>

namespace {

// What the nine summary fields of the two spread figures show.
struct Figures {
    // The initializers below are positional and nearly all strings, so a reordered member would
    // still compile and compare the wrong fields.
    std::string Bench1, Bench2, Percent, Name;
    TColor PercentColor;
    std::string AlignBench1, AlignBench2, AlignPercent, AlignName1, AlignName2;
};

Figures Shown(const TMainForm& form)
{
    return {form.SpreadBench1Edit.Text(),      form.SpreadBench2Edit.Text(),
            form.MaxSpreadBenchPercentageEdit.Text(), form.FunctionNameEdit.Text(),
            form.MaxSpreadBenchPercentageEdit.Color(), form.AlignSpreadBench1Edit.Text(),
            form.AlignSpreadBench2Edit.Text(), form.AlignMaxSpreadBenchPercentageEdit.Text(),
            form.AlignFunctionName1Edit.Text(), form.AlignFunctionName2Edit.Text()};
}

// Comparing member by member lets a failure name the field, with the case's description added.
void ExpectFigures(const Figures& shown, const Figures& expected, const std::string& what)
{
    EXPECT_EQ(shown.Bench1, expected.Bench1) << what;
    EXPECT_EQ(shown.Bench2, expected.Bench2) << what;
    EXPECT_EQ(shown.Percent, expected.Percent) << what;
    EXPECT_EQ(shown.Name, expected.Name) << what;
    EXPECT_EQ(shown.PercentColor, expected.PercentColor) << what;
    EXPECT_EQ(shown.AlignBench1, expected.AlignBench1) << what;
    EXPECT_EQ(shown.AlignBench2, expected.AlignBench2) << what;
    EXPECT_EQ(shown.AlignPercent, expected.AlignPercent) << what;
    EXPECT_EQ(shown.AlignName1, expected.AlignName1) << what;
    EXPECT_EQ(shown.AlignName2, expected.AlignName2) << what;
}

std::string Bench(const std::string& name, const std::string& total)
{
    // The digit and partial scores are the same filler for every line; the tests vary the name and
    // the total.
    return name + "\t4\t1\t2\t3\t" + total;
}

const std::string Pas1a = "StrLComp_XQZ_PAS_1_a";
const std::string Pas1b = "StrLComp_XQZ_PAS_1_b";
const std::string Pas1c = "StrLComp_XQZ_PAS_1_c";
const std::string Ia32b = "StrLComp_XQZ_IA32_1_b";
const std::string RtlA = "StrLCompRTL_a";

struct SpreadCase {
    const char* What;
    std::vector<std::string> Lines;
    Figures Expected;
    int Repaints;  // one for each improvement of either figure
};

class SpreadFieldsTest : public FormFixture {};

void RunBothSpreads(TMainForm& form)
{
    // Run to run comes first, so view.Repaints adds up the improvements of both calls.
    form.UpdateRunToRunSpread();
    form.UpdateAlignmentSpread();
}

TEST_F(SpreadFieldsTest, FiguresColoursAndNamesFollowTheWidestPair)
{
    // A spread is 100 * difference / mean. 99 and 101 give 2 / 100 = 2.0, still green; 195 and 205
    // give 10 / 200 = 5.0, still yellow; 100 and 106 give 6 / 103 = 5.8, red. Both limits belong
    // to the milder colour. Equal totals count as a run-to-run spread of 0.0 but not as an
    // alignment spread.
    const std::vector<SpreadCase> cases = {
        {"3.92 is yellow", {Bench(Ia32b, "100"), Bench(Ia32b, "104")},
         {"100", "104", "3.9", Ia32b, clYellow, "100", "104", "3.9", Ia32b, Ia32b}, 2},
        {"exactly 2.0 stays green", {Bench(Ia32b, "99"), Bench(Ia32b, "101")},
         {"99", "101", "2.0", Ia32b, clGreen, "99", "101", "2.0", Ia32b, Ia32b}, 2},
        {"exactly 5.0 is yellow", {Bench(Ia32b, "195"), Bench(Ia32b, "205")},
         {"195", "205", "5.0", Ia32b, clYellow, "195", "205", "5.0", Ia32b, Ia32b}, 2},
        {"above 5 is red", {Bench(Ia32b, "100"), Bench(Ia32b, "106")},
         {"100", "106", "5.8", Ia32b, clRed, "100", "106", "5.8", Ia32b, Ia32b}, 2},
        {"500 and 520 fill both figures", {Bench(Ia32b, "500"), Bench(Ia32b, "520")},
         {"500", "520", "3.9", Ia32b, clYellow, "500", "520", "3.9", Ia32b, Ia32b}, 2},
        {"equal totals: 0.0 green, no alignment figure", {Bench(Ia32b, "700"), Bench(Ia32b, "700")},
         {"700", "700", "0.0", Ia32b, clGreen, "", "", "", "", ""}, 1},
        {"two copies with equal totals: no alignment figure", {Bench(Pas1a, "700"), Bench(Pas1b, "700")},
         {"", "", "", "", clInfoBk, "", "", "", "", ""}, 0},
        {"123456 enters as 12345", {Bench(Ia32b, "123456"), Bench(Ia32b, "12000")},
         {"12345", "12000", "2.8", Ia32b, clYellow, "12345", "12000", "2.8", Ia32b, Ia32b}, 2},
        {"copies of one implementation; other stems never pair",
         {Bench(Pas1a, "1000"), Bench(RtlA, "3000"), Bench(Pas1c, "1100")},
         {"", "", "", "", clInfoBk, "1000", "1100", "9.5", Pas1a, Pas1c}, 1},
        {"ties: run to run shows the last pair, alignment keeps the first",
         {Bench(Pas1a, "100"), Bench(Pas1a, "104"), Bench(Pas1b, "100"), Bench(Pas1b, "104")},
         {"100", "104", "3.9", Pas1b, clYellow, "100", "104", "3.9", Pas1a, Pas1a}, 3},
        {"a pair with a zero mean is passed over",
         {Pas1a + "\t4\tPassed", Pas1a + "\t4\tFailed", Bench(Pas1b, "100"), Bench(Pas1b, "104")},
         {"100", "104", "3.9", Pas1b, clYellow, "Passe", "100", "200.0", Pas1a, Pas1b}, 2},
        {"only zero means: fields cleared", {Pas1a + "\t4\tPassed", Pas1a + "\t4\tFailed"},
         {"", "", "", "", clInfoBk, "", "", "", "", ""}, 0},
        {"lines without a name pair with nothing",
         {"no tab", "no tab", "\t4\t100", "\t4\t150", "_a\t4\t100", "_b\t4\t150", Bench(Ia32b, "100"),
          Bench(Ia32b, "100")},
         {"100", "100", "0.0", Ia32b, clGreen, "100", "150", "40.0", "_a", "_b"}, 2},
    };
    for (const SpreadCase& c : cases) {
        // Every case starts from figures a former pass left behind.
        form.ReportRichEdit.Lines.Clear();
        // These lines give both figures a spread of 100.0, so every field holds a value that the
        // case must overwrite or clear.
        FillReport({Bench(Ia32b, "100"), Bench(Ia32b, "300"), Bench(Pas1a, "100"), Bench(Pas1b, "300")});
        RunBothSpreads(form);
        form.ReportRichEdit.Lines.Clear();
        FillReport(c.Lines);
        // Resetting here keeps the repaints of the preparing pass out of the count.
        view.Repaints = 0;
        RunBothSpreads(form);
        ExpectFigures(Shown(form), c.Expected, c.What);
        EXPECT_EQ(view.Repaints, c.Repaints) << c.What;
    }
}

TEST_F(SpreadFieldsTest, FewerThanTwoLinesLeaveEveryFieldAsItWas)
{
    FillReport({Bench(Ia32b, "100"), Bench(Ia32b, "106")});
    RunBothSpreads(form);
    const Figures before = Shown(form);
    // Blue is a marker: any later recolouring of the alignment field would replace it.
    form.AlignMaxSpreadBenchPercentageEdit.SetColor(clBlue);
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{}, std::vector<std::string>{Ia32b + "\t4\tPassed"}}) {
        form.ReportRichEdit.Lines.Clear();
        FillReport(lines);
        view.Repaints = 0;
        // Sorting the lone "Passed" line must not throw, since there is no second line to compare
        // it with.
        form.SortReportByScore();
        RunBothSpreads(form);
        ExpectFigures(Shown(form), before, "lines: " + std::to_string(lines.size()));
        EXPECT_EQ(view.Repaints, 0);
    }
    // With a second line the alignment figure is shown again, but it never
    // recolours its field.
    FillReport({Bench(Ia32b, "100")});
    form.UpdateAlignmentSpread();
    EXPECT_EQ(form.AlignMaxSpreadBenchPercentageEdit.Color(), clBlue);
}

TEST_F(SpreadFieldsTest, SortingStopsAtAValidationLineAndKeepsTheLinesItMoved)
{
    FillReport({Bench(Pas1a, "1000"), Bench(Pas1b, "900"), Pas1c + "\t4\tPassed"});
    // 1000 and 900 change places before the verdict is read, and the exception reaches the caller
    // because no event handler wraps this call.
    EXPECT_THROW(form.SortReportByScore(), EConvertError);
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{Bench(Pas1b, "900"), Bench(Pas1a, "1000"),
                                                       Pas1c + "\t4\tPassed"}));
}

TEST_F(SpreadFieldsTest, CleanResultsKeepsTheFirstLineOfEachCandidate)
{
    FillReport({Bench(Pas1a, "900"), Bench(Pas1b, "950"), Bench(Pas1a, "1000"), Bench(Pas1a, "1200"),
                Bench(Pas1b, "990")});
    form.CleanResultsButton.Click();
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{Bench(Pas1a, "900"), Bench(Pas1b, "950")}));
    // With one line left per name there is no run-to-run pair, so those fields are cleared. The
    // alignment figure is 50 / 925 = 5.4.
    ExpectFigures(Shown(form), {"", "", "", "", clInfoBk, "900", "950", "5.4", Pas1a, Pas1b}, "clean");
}

TEST_F(SpreadFieldsTest, CleanResultsCountsAValidationVerdictAsZero)
{
    FillReport({Pas1a + "\t4\tPassed", Bench(Pas1b, "1234")});
    form.CleanResultsButton.Click();
    EXPECT_EQ(ReportLines().size(), 2u);
    // Unlike sorting, this command accepts a verdict: 1234 against 0 is 1234 / 617 = 200.0, and
    // the field shows the five characters that were read.
    ExpectFigures(Shown(form), {"", "", "", "", clInfoBk, "Passe", "1234", "200.0", Pas1a, Pas1b}, "validation");
}

TEST_F(SpreadFieldsTest, ClickOnMaxSpreadSelectsItsWholeTextAndCopiesIt)
{
    FillReport({Bench(Ia32b, "100"), Bench(Ia32b, "104")});
    form.UpdateRunToRunSpread();
    form.MaxSpreadBenchPercentageEdit.Click();
    EXPECT_EQ(view.Clipboard, "3.9");
    EXPECT_EQ(form.MaxSpreadBenchPercentageEdit.SelStart(), 0u);
    EXPECT_EQ(form.MaxSpreadBenchPercentageEdit.SelLength(), 3u);
    // A new figure selects nothing.
    form.MaxSpreadBenchPercentageEdit.SetText("4.2");
    EXPECT_EQ(form.MaxSpreadBenchPercentageEdit.SelLength(), 0u);
}

}  // namespace
