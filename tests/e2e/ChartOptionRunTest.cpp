// The real program with --chart used wrongly: it says so and stops before
// any batch runs, so that no results file is touched.
#include "tests/support/ToolRun.h"

#include "tests/e2e/OtherMachineBlock.h"
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Each test gets a new, empty folder as the program's working place, so that any file found there
// afterwards was written by the test or by the run.
class ChartOptionRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An array, not a pointer to the literal: mkdtemp writes the final name over the six X.
        char name[] = "/tmp/strlcomp-e2e-chart-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    // A refusal is status 2, one exact error line, nothing on standard output and an untouched
    // folder. The message is given without the program's name and the line end, which are added
    // here. The folder must be empty before the call.
    void ExpectRefused(const std::vector<std::string>& parameters, const std::string& message)
    {
        const ToolResult result = RunTool(Folder, parameters);
        EXPECT_EQ(result.ExitCode, 2) << parameters.back();
        EXPECT_EQ(result.Errors, "strlcomp-bench: " + message + "\n");
        EXPECT_EQ(result.Output, "");
        EXPECT_TRUE(std::filesystem::is_empty(Folder)) << parameters.back();
    }

    std::filesystem::path Folder;
};

TEST_F(ChartOptionRunTest, AMisusedChartStopsTheRunBeforeTheBatch)
{
#ifdef STRLCOMP_TOOL_HAS_CHARTS
    // The first is refused for its ending although /B is there to draw; the second has a good
    // ending but only /C, which gives no chart.
    ExpectRefused({"/B", "--chart=batch.gif"}, "--chart: The chart file \"batch.gif\" must end in .svg or .png");
    ExpectRefused({"/C", "--chart", "batch.svg"},
                  "--chart draws the chart of a batch or a comparison: give /B, /V or --compare with it");
#else
    // The name would pass where charts are built in, so only the build can be the reason for the
    // refusal.
    ExpectRefused({"/B", "--chart=batch.svg"}, "--chart: charts are not in this build");
#endif
}

#ifdef STRLCOMP_TOOL_HAS_CHARTS
TEST_F(ChartOptionRunTest, ACompareOfTwoMachinesDrawsAGroupForEach)
{
    // Only A_a is in both files. B_b stands in the first alone and must still reach the chart.
    WriteWholeFile(Folder / "StrLComp_0.2.0_Benchmark_Yonah.txt",
                   OtherMachineBlock("A_a\tC\t50\t50\t50\t150\r\nB_b\t4\t10\t10\t10\t30\r\n"));
    WriteWholeFile(Folder / "StrLComp_0.2.0_Benchmark_AMD_64.txt", OtherMachineBlock("A_a\tC\t100\t100\t100\t300\r\n"));
    const ToolResult result =
        RunTool(Folder, {"--compare", "StrLComp_0.2.0_Benchmark_Yonah.txt", "StrLComp_0.2.0_Benchmark_AMD_64.txt",
                         "--chart=machines.svg"});
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(result.Errors, "");
    // The last column is the second file's total over the first's: 300 / 150 = 2.000.
    EXPECT_NE(result.Output.find("| A_a | 150 | 300 | 2.000 |\n"), std::string::npos) << result.Output;
    EXPECT_NE(result.Output.find("Chart written to " + (Folder / "machines.svg").string() + "\n"), std::string::npos)
        << result.Output;
    const std::string svg = ReadWholeFile(Folder / "machines.svg");
    for (const char* text : {"Yonah", "AMD_64", "A_a", "B_b"})
        EXPECT_NE(svg.find(text), std::string::npos) << text;
}

TEST_F(ChartOptionRunTest, AChartOfACompareThatCannotBeWrittenIsNamedAfterTheTable)
{
    WriteWholeFile(Folder / "StrLComp_0.2.0_Benchmark_Yonah.txt", OtherMachineBlock("A_a\tC\t50\t50\t50\t150\r\n"));
    // Nothing creates the folder "missing", so opening the chart file fails after the comparison
    // itself has succeeded.
    const ToolResult result =
        RunTool(Folder, {"--compare", "StrLComp_0.2.0_Benchmark_Yonah.txt", "--chart=missing/machines.png"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Output.find("| A_a | 150 |"), std::string::npos) << result.Output;
    // The error repeats the name as it was given, while the notice of a written chart shows the
    // full path.
    EXPECT_EQ(result.Errors,
              "strlcomp-bench: Cannot create file \"missing/machines.png\". No such file or directory\n");
}
#endif

}  // namespace
