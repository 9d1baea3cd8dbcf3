// --compare as a user runs it: neither window nor batch, a table on
// standard output, and the options that do not belong together refused.
#include "tests/support/ToolRun.h"

#include "tests/e2e/OtherMachineBlock.h"
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <stdlib.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Two results files to compare: A_a is in both, with totals of 150 and 300, and B_b only in the
// first, with 30. Tests that add files or count entries start from these two.
class CompareModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the six X in place, so the name has to be a writable array.
        char name[] = "/tmp/strlcomp-compare-e2e-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
        // The block is made from the candidate rows alone, so the machine names in the column
        // titles can only come from the file names.
        WriteWholeFile(Folder / "StrLComp_0.2.0_Benchmark_Yonah.txt",
                       OtherMachineBlock("A_a\tC\t50\t50\t50\t150\r\nB_b\t4\t10\t10\t10\t30\r\n"));
        WriteWholeFile(Folder / "StrLComp_0.2.0_Benchmark_AMD_64.txt", OtherMachineBlock("A_a\tC\t100\t100\t100\t300\r\n"));
    }
    void TearDown() override { fs::remove_all(Folder); }
    fs::path Folder;
};

TEST_F(CompareModeTest, PrintsTheTableOfTheFilesAndRunsNothingElse)
{
    const ToolResult result = RunTool(
        Folder.string(), {"--compare", "StrLComp_0.2.0_Benchmark_Yonah.txt", "StrLComp_0.2.0_Benchmark_AMD_64.txt"});
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(result.Errors, "");
    // Each column named by its machine and date.
    EXPECT_NE(result.Output.find("| candidate | Yonah x86-64 12/01/26 | AMD_64 x86-64 12/01/26 | AMD_64 x86-64 12/01/26 / Yonah x86-64 12/01/26 |\n"),
              std::string::npos)
        << result.Output;
    // A candidate that one file lacks shows a dash for the missing total and for the ratio, and
    // keeps its row. For A_a the ratio is 300 / 150 = 2.000.
    EXPECT_NE(result.Output.find("| B_b | 30 | - | - |\n| A_a | 150 | 300 | 2.000 |\n"), std::string::npos)
        << result.Output;
    // No results file of its own, no batch.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 2);
}

TEST_F(CompareModeTest, SkippedFilesAndMisplacedOptionsAreNamed)
{
    // The status tells the two kinds of trouble apart: 1 when a named file had to be skipped, 2
    // when the options do not fit together. Errors are compared whole, so a further notice or a
    // changed order fails the case too.
    const struct {
        std::vector<std::string> Parameters;
        int ExitCode;
        std::string Error;
    } cases[] = {
        {{"--compare", "StrLComp_0.2.0_Benchmark_Yonah.txt", "missing.json", "--format=csv"}, 1,
         "strlcomp-bench: skipped missing.json: no such file\nstrlcomp-bench: note: results files do not tell quick "
         "runs (STRLCOMP_BENCHMARK_REPETITIONS) from real ones: their totals are taken as real\n"},
        {{"--compare", "StrLComp_0.2.0_Benchmark_Yonah.txt", "/B"}, 2,
         "strlcomp-bench: --compare runs no batch; give it without /B, /V, /C, --json and --csv\n"},
        {{"--format=json"}, 2, "strlcomp-bench: --format is the format of the --compare table; give --compare with it\n"},
        {{"--csv=a.csv"}, 2, "strlcomp-bench: --json and --csv write a batch's results; give /B or /V with them\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Parameters));
        const ToolResult result = RunTool(Folder.string(), c.Parameters);
        EXPECT_EQ(result.ExitCode, c.ExitCode);
        EXPECT_EQ(result.Errors, c.Error);
    }
}

// A table that nobody got is no success, as for a batch's lost output.
TEST_F(CompareModeTest, ATableThatTheOutputDoesNotTakeEndsWithTheStatusOfLostOutput)
{
    // Opening /dev/full succeeds and each write to it fails with "no space left", which gives a
    // full disk without filling one.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    // The first output exists but takes nothing, the second is not there at all; both have to end
    // alike.
    for (const int output : {full, ClosedOutput}) {
        SCOPED_TRACE(output);
        const ToolResult result = RunTool(
            Folder.string(), ToolStart{.Parameters = {"--compare", "StrLComp_0.2.0_Benchmark_Yonah.txt"}, .Output = output});
        EXPECT_EQ(result.ExitCode, 3) << result.Errors;
    }
    ::close(full);
}

// A name can hold any byte; the terminal must never get one that it obeys.
TEST_F(CompareModeTest, ControlBytesFromTheFilesAreShownNotSent)
{
    // ESC ] 0 ; title BEL is the sequence that sets a terminal's window title. A hex escape in a
    // C++ literal takes every hex digit that follows, so the ] and the _ are what end these two:
    // "\x07a" would be the single character z.
    WriteWholeFile(Folder / "StrLComp_0.2.0_Benchmark_Odd.txt", OtherMachineBlock("Esc\x1b]0;title\x07_a\t4\t1\t2\t3\t6\r\n"));
    std::vector<std::string> parameters = {"--compare", "StrLComp_0.2.0_Benchmark_Odd.txt"};
#ifdef STRLCOMP_TOOL_HAS_CHARTS
    parameters.push_back("--chart=odd.svg");
#endif
    const ToolResult result = RunTool(Folder.string(), parameters);
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    // Each control byte comes out as four visible characters, a backslash, an x and two capital
    // hex digits.
    EXPECT_NE(result.Output.find("| Esc\\x1B]0;title\\x07_a | 6 |\n"), std::string::npos) << result.Output;
    // The carriage return is looked for as well, because the lines of the results files end in one
    // and it must not slip into the table.
    EXPECT_EQ(result.Output.find_first_of(std::string("\x1b\x07\r", 3)), std::string::npos);
#ifdef STRLCOMP_TOOL_HAS_CHARTS
    // Nor may an XML file.
    const std::string svg = ReadWholeFile(Folder / "odd.svg");
    EXPECT_NE(svg.find("Esc\\x1B]0;title\\x07_a"), std::string::npos);
    // XML 1.0 allows neither of these two bytes, not even as a character reference, so one of them
    // would make the whole chart unreadable to a parser.
    EXPECT_EQ(svg.find_first_of(std::string("\x1b\x07", 2)), std::string::npos);
#endif
}

}  // namespace
