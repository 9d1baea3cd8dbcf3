// What a run writes besides its results file never takes the place of one,
// nor of another output of the same run.
#include "UnattendedRunFixture.h"

#include <sys/resource.h>

namespace {

using namespace e2e;

class OutputFileSafetyTest : public UnattendedRunFixture {
protected:
    // One candidate benchmarked once: a batch of well under a second.
    ToolResult RunQuickBatch(std::vector<std::string> outputs)
    {
        outputs.insert(outputs.begin(), {"/B", "--filter=*PAS_1_a"});
        return Run(ToolStart{.Parameters = outputs, .QuickBenchmark = true});
    }
};

TEST_F(OutputFileSafetyTest, AnOutputLinkedToAResultsFileIsRefusedAndTheFileKeepsItsBlocks)
{
    WriteWholeFile(ValidationFile, EarlierBlock);
    // Either results file counts, the one the batch writes and the other.
    std::vector<std::pair<std::string, fs::path>> cases = {{"--json=linked.json", BenchmarkFile},
                                                           {"--csv=linked.csv", ValidationFile}};
#ifdef STRLCOMP_TOOL_HAS_CHARTS
    cases.insert(cases.end(), {{"--chart=linked.svg", BenchmarkFile}, {"--chart=linked.png", ValidationFile}});
#endif
    for (const auto& [output, resultsFile] : cases) {
        SCOPED_TRACE(output);
        const std::string name = output.substr(output.find('=') + 1);
        fs::remove(BenchmarkFile);
        fs::create_symlink(resultsFile.filename(), Folder / name);
        const ToolResult result = RunQuickBatch({output});
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_NE(result.Errors.find("Cannot create file \"" + name + "\". It is the results file \"" +
                                     resultsFile.filename().string() + "\""),
                  std::string::npos)
            << result.Errors;
        EXPECT_EQ(ReadWholeFile(ValidationFile), EarlierBlock);
        EXPECT_EQ(ReadWholeFile(BenchmarkFile).substr(0, 1), "[");
        fs::remove(Folder / name);
    }
}

TEST_F(OutputFileSafetyTest, OutputsOfTwoKindsInOneFileAreRefusedBeforeTheBatch)
{
    fs::create_symlink("same.json", Folder / "link.csv");
    const std::vector<std::string> clashes[] = {
        {"--json=same.out", "--csv=same.out"},
        {"--json=same.json", "--csv=./same.json"},
        {"--json=same.json", "--csv=link.csv"},
#ifdef STRLCOMP_TOOL_HAS_CHARTS
        {"--chart=same.svg", "--json=same.svg"},
#endif
    };
    for (const std::vector<std::string>& clash : clashes) {
        SCOPED_TRACE(clash.back());
        const ToolResult result = RunQuickBatch(clash);
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Errors, "strlcomp-bench: " + clash[0] + " and " + clash[1] +
                                     " lead to the same file; give each output a file of its own\n");
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"link.csv"});
    }
}

// The batch's figures survive a results file that refuses its block.
TEST_F(OutputFileSafetyTest, AResultsFileThatCannotBeWrittenStillGetsTheExportsWritten)
{
    WriteWholeFile(BenchmarkFile, EarlierBlock);
    ASSERT_EQ(::chmod(BenchmarkFile.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(Folder.c_str(), 0777), 0);
    const ToolResult result =
        Run(ToolStart{.Parameters = {"/B", "--filter=*PAS_1_a", "--json=kept.json", "--csv=kept.csv"},
                      .AsOrdinaryUser = true,
                      .QuickBenchmark = true});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Errors.find("Cannot create file \"" + BenchmarkFile.filename().string() + "\""),
              std::string::npos)
        << result.Errors;
    EXPECT_EQ(result.Output.find("Results written to"), std::string::npos) << result.Output;
    EXPECT_EQ(ReadWholeFile(BenchmarkFile), EarlierBlock);
    EXPECT_NE(ReadWholeFile(Folder / "kept.json").find("StrLComp_XQZ_PAS_1_a"), std::string::npos);
    EXPECT_NE(ReadWholeFile(Folder / "kept.csv").find("StrLComp_XQZ_PAS_1_a"), std::string::npos);
}

#ifdef STRLCOMP_TOOL_HAS_CHARTS
TEST_F(OutputFileSafetyTest, ARepeatedChartWritesEachOfItsFiles)
{
    const ToolResult result = RunQuickBatch({"--chart=a.svg", "--chart=b.png"});
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(ReadWholeFile(Folder / "a.svg").substr(0, 5), "<?xml");
    EXPECT_EQ(ReadWholeFile(Folder / "b.png").substr(1, 3), "PNG");
}

// Eight descriptors are too few for Qt to start most of the time; the chart
// is drawn in a process of its own, so the run says what was short, and its
// block and export are whole. The run may already run short when it
// creates the chart's file, or, with descriptors to spare at that moment,
// draw the chart after all; what never happens is a silent or half-written
// chart.
TEST_F(OutputFileSafetyTest, AChartThatTooFewDescriptorsStopIsNamedAndTheRestIsWhole)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need descriptors of their own";
#endif
    ToolStart start{.Parameters = {"/B", "--filter=*PAS_1_a", "--json=kept.json", "--chart=lost.png"},
                    .QuickBenchmark = true};
    start.Limits = {{RLIMIT_NOFILE, 8}};
    const ToolResult result = Run(start);
    EXPECT_EQ(ReadWholeFile(BenchmarkFile).substr(0, 1), "[");
    EXPECT_NE(ReadWholeFile(Folder / "kept.json").find("StrLComp_XQZ_PAS_1_a"), std::string::npos);
    if (result.ExitCode == 0) {
        EXPECT_EQ(ReadWholeFile(Folder / "lost.png").substr(1, 3), "PNG");
        return;
    }
    EXPECT_EQ(result.ExitCode, 1);
    const bool childEnded =
        result.Errors.find("The chart \"lost.png\" could not be drawn: it ended with signal ") != std::string::npos;
    const bool fileRefused =
        result.Errors.find("Cannot create file \"lost.png\". Too many open files (limits: ") != std::string::npos;
    EXPECT_TRUE(childEnded || fileRefused) << result.Errors;
    EXPECT_NE(result.Errors.find("open files 8)"), std::string::npos) << result.Errors;
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{BenchmarkFile.filename(), "kept.json"}));
}
#endif

}  // namespace
