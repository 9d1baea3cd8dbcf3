// The real program with the user's own candidates, started in a fresh
// folder without a display: the extra lines in the results files, and a
// refusal that stops the run before any batch.
#include "LoadedCandidatesFixture.h"
#include "tests/support/ToolRun.h"

#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

class OwnCandidatesRunTest : public LoadedCandidatesFixture {
protected:
    OwnCandidatesRunTest() : LoadedCandidatesFixture("own") {}
};

TEST_F(OwnCandidatesRunTest, SlashVAndSlashBWriteTheLinesOfTheLoadedCandidates)
{
    // A bare file name is looked for in the current folder.
    fs::copy_file(EXAMPLE_LIBRARY, Folder / "libmine.so");
    const ToolResult validation = RunTool(Folder, {"--candidates=libmine.so", "--filter=StrLCompExampleWrong", "/V"});
    // The block is written, and the status tells a script that a candidate failed.
    EXPECT_EQ(validation.ExitCode, 4) << validation.Errors;
    EXPECT_NE(validation.Output.find("StrLCompExampleWrong\t0\tFailed\n"), std::string::npos) << validation.Output;
    EXPECT_NE(ResultsFile("Validation").find("\r\nStrLCompExampleWrong\t0\tFailed\r\n\r\n"), std::string::npos);

    const ToolResult benchmark =
        RunTool(Folder, {"--candidates", EXAMPLE_LIBRARY ":StrLCompExampleC", "--filter=StrLCompExampleC", "/B"});
    EXPECT_EQ(benchmark.ExitCode, 0) << benchmark.Errors;
    const std::string block = ResultsFile("Benchmark");
    const std::size_t line = block.find("\r\nStrLCompExampleC\t0\t");
    ASSERT_NE(line, std::string::npos) << block;
    EXPECT_EQ(block.find("Failed"), std::string::npos) << block;
    EXPECT_EQ(block.find("StrLCompRTL_a"), std::string::npos) << block;
}

TEST_F(OwnCandidatesRunTest, ARefusedLibraryEndsTheRunWithItsMessageBeforeAnyBatch)
{
    const ToolResult result = RunTool(Folder, {"--candidates=libmissing.so", "/V"});
    EXPECT_NE(result.ExitCode, 0);
    EXPECT_EQ(result.Errors, "Cannot load \"./libmissing.so\": no such file\n");
    EXPECT_EQ(result.Output, "");
    EXPECT_TRUE(fs::is_empty(Folder));
}

}  // namespace
