// The real program with an export it could not write: it says so and stops
// before any batch runs, so that a long batch never ends without its
// export and no results file is touched.
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(OutputPathRun, AnOutputThatCannotBeWrittenStopsTheRunBeforeTheBatch)
{
    char name[] = "/tmp/strlcomp-e2e-output-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::filesystem::path folder = name;
    std::filesystem::create_directory(folder / "taken.csv");
    const struct {
        std::vector<std::string> Parameters;
        std::string Message;
    } cases[] = {
        {{"/B", "--json=missing/a.json"},
         "--json=missing/a.json cannot be written (the folder \"missing\" does not exist); nothing was run"},
        {{"/V", "--csv", "taken.csv"}, "--csv=taken.csv cannot be written (not a regular file); nothing was run"},
    };
    for (const auto& c : cases) {
        const ToolResult result = RunTool(folder.string(), c.Parameters);
        EXPECT_EQ(result.ExitCode, 2) << c.Message;
        EXPECT_EQ(result.Errors, "strlcomp-bench: " + c.Message + "\n");
        EXPECT_EQ(result.Output, "");
        // Nothing but what the test put there: no results file was begun.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << c.Message;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
