// The real program, started with switches in a fresh folder on a machine
// without a display: what it leaves in the folder and what it says.
#include "UnattendedRunFixture.h"

#include <sys/stat.h>

namespace {

using namespace e2e;

using UnattendedRunTest = UnattendedRunFixture;

// Mixes the "/" and "-" prefixes and both letter cases. Both files exist beforehand, so their
// later state shows what the switches did.
TEST_F(UnattendedRunTest, SwitchesCAndBStartAFreshBenchmarkFileAndVIsIgnored)
{
    WriteWholeFile(ValidationFile, EarlierBlock);
    WriteWholeFile(BenchmarkFile, EarlierBlock);
    // What the file and the echo hold is the point here, not the timings:
    // one repetition per timed run makes the same lines in a second.
    const ToolResult result = Run({.Parameters = {"/V", "/c", "-b"}, .QuickBenchmark = true});

    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    // The validation file is gone and was not written anew: the clearing took it, and the /V
    // beside -b ran no validation.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{BenchmarkFile.filename()});
    const std::vector<std::string> lines = Split(ReadWholeFile(BenchmarkFile), "\r\n");
    // Fifteen lines are one block, so nothing of the earlier block is left in front of it.
    ASSERT_EQ(lines.size(), 15u);
    ExpectHeaderLine1(lines[0], "benchmark");
    ExpectHeaderLine2(lines[1]);
    const std::vector<std::string> report(lines.begin() + 2, lines.end() - 1);
    ExpectBenchmarkReport(report);
    EXPECT_EQ(lines.back(), "");
    ExpectEcho(result, report, BenchmarkFile);
}

TEST_F(UnattendedRunTest, ASecondBenchmarkRunKeepsTheFirstBlockByteForByte)
{
    WriteWholeFile(BenchmarkFile, EarlierBlock);
    const ToolResult result = Run({.Parameters = {"/B"}, .QuickBenchmark = true});

    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    const std::string content = ReadWholeFile(BenchmarkFile);
    // This must hold before the substr below, which cuts the earlier block off by its length
    // alone.
    ASSERT_EQ(content.compare(0, EarlierBlock.size(), EarlierBlock), 0) << content;
    const std::vector<std::string> lines = Split(content.substr(EarlierBlock.size()), "\r\n");
    ASSERT_EQ(lines.size(), 15u);
    ExpectHeaderLine1(lines[0], "benchmark");
    ExpectBenchmarkReport({lines.begin() + 2, lines.end() - 1});
}

TEST_F(UnattendedRunTest, SwitchVValidatesTheEightNonReferenceCandidates)
{
    const ToolResult result = Run({"-v"});

    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{ValidationFile.filename()});
    const std::vector<std::string> lines = Split(ReadWholeFile(ValidationFile), "\r\n");
    // Two header lines, eight candidates and the closing blank line. The fatal check also keeps
    // the index 4 + i below within the twelve names.
    ASSERT_EQ(lines.size(), 11u);
    ExpectHeaderLine1(lines[0], "validation");
    ExpectHeaderLine2(lines[1]);
    const std::vector<std::string> report(lines.begin() + 2, lines.end() - 1);
    for (std::size_t i = 0; i < report.size(); ++i) {
        const std::vector<std::string> fields = Fields(report[i]);
        ASSERT_EQ(fields.size(), 3u) << report[i];
        EXPECT_EQ(fields[0], CandidateNames[4 + i]);
        EXPECT_EQ(fields[2], "Passed");
    }
    EXPECT_EQ(lines.back(), "");
    ExpectEcho(result, report, ValidationFile);
}

TEST_F(UnattendedRunTest, SwitchCAloneDeletesTheTwoBatchFilesAndRunsNothing)
{
    WriteWholeFile(ValidationFile, EarlierBlock);
    WriteWholeFile(BenchmarkFile, EarlierBlock);
    // The third file is there to show that clearing spares it.
    WriteWholeFile(ResultsFile, EarlierBlock);
    const ToolResult result = Run({"/C"});

    // Without a display nobody could use the window that would stay open.
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Errors.find("the window cannot open"), std::string::npos) << result.Errors;
    EXPECT_EQ(result.Output, "");
    // The two files are deleted even though the run then ends with status 2.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{ResultsFile.filename()});
}

TEST_F(UnattendedRunTest, WithoutABatchSwitchNothingRunsAndNoWindowCanOpen)
{
    WriteWholeFile(ValidationFile, EarlierBlock);
    WriteWholeFile(BenchmarkFile, EarlierBlock);
    // None of these may pass for a batch switch: no parameter, a plain word, longer words that
    // begin like a switch, a double dash, a trailing colon and a letter without prefix.
    for (const std::vector<std::string>& parameters :
         std::vector<std::vector<std::string>>{{}, {"results.txt"}, {"/Bench", "--B", "/B:", "B", "/Validate"}}) {
        SCOPED_TRACE(testing::PrintToString(parameters));
        const ToolResult result = Run(parameters);
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_NE(result.Errors.find("the window cannot open"), std::string::npos) << result.Errors;
        EXPECT_EQ(result.Output, "");
        // The rounds share one folder, so these checks also confirm that the next round starts
        // from the same two files.
        EXPECT_EQ(ReadWholeFile(ValidationFile), EarlierBlock);
        EXPECT_EQ(ReadWholeFile(BenchmarkFile), EarlierBlock);
        EXPECT_EQ(FolderEntries().size(), 2u);
    }
}

TEST_F(UnattendedRunTest, AJobsCountThatIsNoWholeNumberStopsTheRunBeforeAnythingRuns)
{
    // Zero is a whole number but lies below the lowest count allowed. The /V beside it would write
    // a file if the run went on.
    const ToolResult result = Run({"--jobs=0", "/V"});

    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_EQ(result.Errors,
              "strlcomp-bench: option --jobs needs N, a whole number of workers from 1 up, not \"0\"\n");
    EXPECT_EQ(result.Output, "");
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(UnattendedRunTest, AReadOnlyResultsFileIsReportedAndLeftAsItWas)
{
    WriteWholeFile(ValidationFile, EarlierBlock);
    ASSERT_EQ(::chmod(ValidationFile.c_str(), 0444), 0);
    // mkdtemp makes the folder for its owner alone. Opening it to everyone lets the ordinary user
    // enter it and create files, so the refusal can come only from the mode of the results file.
    ASSERT_EQ(::chmod(Folder.c_str(), 0777), 0);
    // Run as an ordinary user, because root would write to the file in spite of its mode.
    const ToolResult result = Run({"/V"}, true);

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Errors, "Cannot create file \"" + ValidationFile.filename().string() + "\". Permission denied\n");
    EXPECT_EQ(ReadWholeFile(ValidationFile), EarlierBlock);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{ValidationFile.filename()});
    // Nothing of the run is lost: its report went to standard output.
    EXPECT_EQ(Split(result.Output, "\n").size(), 8u);
    EXPECT_EQ(result.Output.find("Results written"), std::string::npos);
}

TEST_F(UnattendedRunTest, AFolderThatCannotBeWrittenIsReported)
{
    // The folder may be entered and read, but no file can be created in it. It stays empty, so
    // TearDown can still remove it.
    ASSERT_EQ(::chmod(Folder.c_str(), 0555), 0);
    const ToolResult result = Run({"/V"}, true);

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Errors, "Cannot create file \"" + ValidationFile.filename().string() + "\". Permission denied\n");
    EXPECT_TRUE(fs::is_empty(Folder));
    // Eight report lines and no ninth that names a written file.
    EXPECT_EQ(Split(result.Output, "\n").size(), 8u);
}

}  // namespace
