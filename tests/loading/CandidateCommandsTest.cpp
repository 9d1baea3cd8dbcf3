// Loaded candidates in the window's commands and the batches: selected,
// validated, benchmarked and written to the results files like built-in
// ones, limited by --filter, and refused before anything runs.
#include "TestLibraries.h"

#include "app/MainUnit.h"
#include "candidates/CandidateLoading.h"
#include "tests/batch/BatchFixture.h"

#include <regex>

namespace {

// Drives the window's form with libraries loaded on top of the twelve built-in rows, and compares
// the report, its hints and the results files. A fixture's Parameters() supplies the command line,
// whose batch is only posted at start, so the test runs it by calling CommandLineMessageHandler.
// LoadedCommands tests load libraries themselves and refresh the selection list before they pick
// an item. Selection items and rows of CandidateTable() share one numbering, which puts the first
// loaded candidate at 12.
const std::string Example = EXAMPLE_LIBRARY;

// Drops the first two lines and the last, leaving the candidates' own lines; a file of exactly
// three lines gives an empty block.
std::vector<std::string> Block(const std::string& fileName)
{
    std::vector<std::string> lines = FileLines(fileName);
    EXPECT_GE(lines.size(), 3u);
    // A shorter file comes back whole, since begin() + 2 would pass end() - 1; the failed
    // expectation above has already reported it.
    return lines.size() < 3 ? lines : std::vector<std::string>(lines.begin() + 2, lines.end() - 1);
}

// Fields count from 0, and the line must have that many tabs: a failed find gives npos, and npos +
// 1 wraps to 0, the start of the line.
std::string Field(const std::string& line, int field)
{
    std::size_t start = 0;
    for (int i = 0; i < field; ++i)
        start = line.find('\t', start) + 1;
    // For the last field find gives npos, and substr cuts the huge count to the end of the line:
    // field 1 of "a\tb" is "b".
    return line.substr(start, line.find('\t', start) - start);
}

class LoadedBatch : public BatchFixture {
protected:
    ScopedLoadedCandidates Restore;
};

class ValidateWithCandidates : public LoadedBatch {
    std::vector<std::string> Parameters() const override
    {
        // Both spellings of each option are mixed here, with the value after "=" and as the next
        // parameter. Repeated filters add up, so both loaded names pass and no built-in one does.
        return {"--candidates=" + CLibraryPath() + ":strncmp", "--candidates", Example + ":StrLCompExampleWrong",
                "--filter=strncmp", "--filter", "StrLCompExample*", "/V"};
    }
};

TEST_F(ValidateWithCandidates, SlashVWritesALineForEachLoadedCandidateTheFilterLetsThrough)
{
    ASSERT_EQ(view.Posted, std::vector<int>{CommandLineMessage});
    const std::vector<std::string>& items = form.FunctionSelectionRadioGroup.Items();
    // The filter limits what the batch runs, not what the window lists: all 12 + 2 candidates are
    // still there.
    ASSERT_EQ(items.size(), 14u);
    EXPECT_EQ(items[12], "strncmp");
    EXPECT_EQ(items[13], "StrLCompExampleWrong");

    form.CommandLineMessageHandler();
    ASSERT_TRUE(view.Errors.empty()) << view.Errors.front();
    const std::vector<std::string> expected = {
        "strncmp\t" + AlignmentDigit(CandidateTable()[12].Entry) + "\tPassed",
        "StrLCompExampleWrong\t" + AlignmentDigit(CandidateTable()[13].Entry) + "\tFailed"};
    EXPECT_EQ(ReportLines(), expected);
    EXPECT_EQ(Block(form.ValidationFileName), expected);
    // Why it failed rides beside the line, never in it.
    EXPECT_EQ(form.ReportRichEdit.Lines.Hint(0), "");
    // The reference's 32 is the difference of the first bytes, 'a' (97) minus 'A' (65).
    EXPECT_EQ(form.ReportRichEdit.Lines.Hint(1),
              "StrLCompExampleWrong failed test 1 of 15: Str1 \"a\", Str2 \"A\", MaxLen 1: "
              "the reference gives 32, the candidate 0");
}

class BenchmarkWithCandidates : public LoadedBatch {
    std::vector<std::string> Parameters() const override
    {
        return {"--candidates=" + Example, "--filter=StrLCompExampleC", "--filter=StrLCompRTL_a", "/B"};
    }
};

TEST_F(BenchmarkWithCandidates, SlashBBenchmarksTheLoadedCandidateBesideTheBuiltInOne)
{
    form.CommandLineMessageHandler();
    ASSERT_TRUE(view.Errors.empty()) << view.Errors.front();
    const std::vector<std::string> block = Block(form.BenchmarkFileName);
    ASSERT_EQ(block.size(), 2u);
    std::vector<std::string> names = {Field(block[0], 0), Field(block[1], 0)};
    // Sorted so that the test does not depend on the order in which the batch wrote its two lines.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"StrLCompExampleC", "StrLCompRTL_a"}));
    // A timed line: a digit, three figures and their sum. How large the
    // figures are is the machine's business; a fast candidate may round to 0.
    const std::regex timed(R"([^\t]+\t[0-9A-F]\t[0-9]+\t[0-9]+\t[0-9]+\t[0-9]+)");
    for (const std::string& line : block) {
        // Must stop the test on a mismatch, because std::stoull below throws on a field that is
        // not a number.
        ASSERT_TRUE(std::regex_match(line, timed)) << line;
        EXPECT_EQ(std::stoull(Field(line, 2)) + std::stoull(Field(line, 3)) + std::stoull(Field(line, 4)),
                  std::stoull(Field(line, 5)))
            << line;
    }
}

using LoadedCommands = LoadedBatch;

TEST_F(LoadedCommands, EveryCommandTakesTheLoadedCopiesAsItTakesTheBuiltInOnes)
{
    LoadCandidates({Example + ":StrLCompExampleAsm_a,StrLCompExampleAsm_b,StrLCompExampleAsm_c,"
                              "StrLCompExampleAsm_d"});
    // The form existed before the library was loaded, so its list has to be filled again before
    // items 12 to 15 can be selected.
    form.ShowCandidatesInSelection();
    ASSERT_EQ(form.FunctionSelectionRadioGroup.Items().size(), 16u);

    // Selected like any item: the current candidate follows.
    form.FunctionSelectionRadioGroup.SetItemIndex(14);
    EXPECT_EQ(StrLCompFunction, CandidateTable()[14].Entry);

    // Align Check lists them with their live digits; four copies at four
    // residues share none.
    form.AlignCheckButton.Click();
    const std::vector<std::string> aligned = ReportLines();
    ASSERT_EQ(aligned.size(), 16u);
    EXPECT_EQ(aligned[12], "StrLCompExampleAsm_a\t0");
    EXPECT_EQ(aligned[15], "StrLCompExampleAsm_d\tC");
    EXPECT_EQ(form.AlignCheckEdit.Text(), "");

    // Benchmarked like any: a line of name, digit and figures.
    form.ClearButton.Click();
    form.FunctionSelectionRadioGroup.SetItemIndex(13);
    form.BenchmarkButton.Click();
    ASSERT_TRUE(view.Errors.empty()) << view.Errors.front();
    ASSERT_EQ(ReportLines().size(), 1u);
    // The 20 characters of the name, a tab, the digit and a tab make 23; the figures after them
    // vary from run to run.
    EXPECT_EQ(ReportLines()[0].substr(0, 23), "StrLCompExampleAsm_b\t4\t");
    EXPECT_NE(Field(ReportLines()[0], 2), "Failed");
}

TEST_F(LoadedCommands, AFaultingCandidateFailsTwiceInARowAndTheProgramGoesOn)
{
    LoadCandidates({ODD_CANDIDATES_LIBRARY ":StrLCompFaultRead"});
    form.ShowCandidatesInSelection();
    form.FunctionSelectionRadioGroup.SetItemIndex(12);
    const std::string line = "StrLCompFaultRead\t" + AlignmentDigit(CandidateTable()[12].Entry) + "\tFailed";
    form.ValidateButton.Click();
    form.ValidateButton.Click();
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{line, line}));
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(form.ReportRichEdit.Lines.Hint(i).find("a processor fault (signal 11"), std::string::npos)
            << form.ReportRichEdit.Lines.Hint(i);
    // The benchmark also ends in a "Failed" line, compared only up to that word because more may
    // follow it.
    form.BenchmarkButton.Click();
    ASSERT_EQ(ReportLines().size(), 3u);
    EXPECT_EQ(ReportLines()[2].substr(0, line.size()), line);
}

// A window started with a library it cannot load: the error, and nothing
// posted, so no batch runs.
class RefusedAtStart : public ::testing::Test {
protected:
    // The order matters: FormCreate acts on the command line, and the view must be bound by then
    // to record the errors and posted messages.
    void Start(const std::vector<std::string>& parameters)
    {
        form.CommandLine = ReadProgramOptions(parameters, true);
        view.Bind(form);
        form.HandleEvent([&] { form.FormCreate(&form); });
    }

    // Declared first and so destroyed last, after the form and the view.
    ScopedLoadedCandidates Restore;
    TMainForm form;
    RecordingView view;
};

TEST_F(RefusedAtStart, ALibraryThatCannotLoadStopsTheBatchBeforeItRuns)
{
    // The first library is sound and the second is not. The table still has 12 rows afterwards, so
    // nothing of the first is kept either.
    Start({"--candidates=" + Example, "--candidates=" ODD_CANDIDATES_LIBRARY ":StrLCompTable", "/V"});
    EXPECT_EQ(view.Errors, std::vector<std::string>{"Cannot load \"" ODD_CANDIDATES_LIBRARY
                                                    "\": the symbol \"StrLCompTable\" is not a function"});
    EXPECT_TRUE(view.Posted.empty());
    EXPECT_EQ(CandidateTable().size(), 12u);
    EXPECT_EQ(form.FunctionSelectionRadioGroup.Items().size(), 12u);
}

TEST_F(RefusedAtStart, AFilterThatMatchesNothingStopsTheBatchBeforeItRuns)
{
    // Each pattern has to match something by itself: the first one does, yet the second still
    // stops the batch and is the one named.
    Start({"--filter=StrLCompRTL_a", "--filter=NoSuchCandidate*", "/B"});
    EXPECT_EQ(view.Errors, std::vector<std::string>{"No candidate matches --filter=NoSuchCandidate*"});
    EXPECT_TRUE(view.Posted.empty());
}

TEST_F(RefusedAtStart, AFilterThatMatchesOnlyTheReferenceCopiesStopsAValidationBeforeItRuns)
{
    // The first pattern finds a candidate to validate, but the second finds only reference copies,
    // and that alone refuses the batch.
    Start({"--filter=*PAS_1_a", "--filter=StrLCompRTL*", "/V"});
    EXPECT_EQ(view.Errors, std::vector<std::string>{"No candidate that /V validates matches --filter=StrLCompRTL*: "
                                                    "/V leaves out the reference copies, which it would compare "
                                                    "with themselves"});
    EXPECT_TRUE(view.Posted.empty());
}

}  // namespace
