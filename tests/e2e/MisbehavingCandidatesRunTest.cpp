// The real program with candidates that hang, abort or call exit(0): each
// becomes a "Failed" line with its reason on standard error, the batch goes
// on and writes its whole block, and an interrupt ends the child too.
#include "LoadedCandidatesFixture.h"
#include "tests/support/ToolRun.h"

#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

class MisbehavingCandidatesRunTest : public LoadedCandidatesFixture {
protected:
    MisbehavingCandidatesRunTest() : LoadedCandidatesFixture("misbehaving") {}

    void SetUp() override
    {
        LoadedCandidatesFixture::SetUp();
        // Short, so that the hang costs little time and no processor time,
        // and long enough for a loaded machine to reach the other candidates'
        // first calls.
        ::setenv("STRLCOMP_TIME_LIMIT", "3", 1);
    }
    void TearDown() override
    {
        ::unsetenv("STRLCOMP_TIME_LIMIT");
        LoadedCandidatesFixture::TearDown();
    }
};

// On one worker: with several, whichever worker's call ends the child first
// names the test.
const std::vector<std::string> OnlyThem = {"--candidates=" MISBEHAVING_LIBRARY, "--filter=StrLCompTest*",
                                           "--jobs=1"};

std::vector<std::string> With(std::vector<std::string> parameters, const std::string& last)
{
    parameters.push_back(last);
    return parameters;
}

const struct {
    const char* Name;
    const char* What;
} Misdeeds[] = {
    {"StrLCompTestAborts", "it ended its process with signal 6, Aborted"},
    {"StrLCompTestExits", "it ended its process with exit code 0"},
    {"StrLCompTestHangs", "it did not return within 3 s"},
};

TEST_F(MisbehavingCandidatesRunTest, SlashVFailsEachWithItsReasonAndWritesTheWholeBlock)
{
    const ToolResult result = RunTool(Folder, With(OnlyThem, "/V"));
    // A block that holds a failed candidate ends the run with status 4.
    EXPECT_EQ(result.ExitCode, 4) << result.Errors;
    const std::string block = ResultsFile("Validation");
    for (const auto& misdeed : Misdeeds) {
        SCOPED_TRACE(misdeed.Name);
        EXPECT_NE(block.find(std::string("\r\n") + misdeed.Name + "\t0\tFailed\r\n"), std::string::npos) << block;
        EXPECT_NE(result.Errors.find(std::string(misdeed.Name) + " failed test 1 of 15: " + misdeed.What +
                                     ", called with Str1 "),
                  std::string::npos)
            << result.Errors;
    }
}

TEST_F(MisbehavingCandidatesRunTest, SlashBWarnsOfTheFailedValidationAndKeepsTheFailureLine)
{
    ToolStart start;
    start.Parameters = With(OnlyThem, "/B");
    start.QuickBenchmark = true;
    const ToolResult result = RunTool(Folder, start);
    // A block that holds a failed candidate ends the run with status 4.
    EXPECT_EQ(result.ExitCode, 4) << result.Errors;
    const std::string block = ResultsFile("Benchmark");
    for (const auto& misdeed : Misdeeds) {
        SCOPED_TRACE(misdeed.Name);
        const std::string name = misdeed.Name;
        EXPECT_NE(block.find("\r\n" + name + "\t0\tFailed\t9999\t9999\t9999\r\n"), std::string::npos) << block;
        EXPECT_NE(result.Errors.find(name + " failed test 1 of 15: " + misdeed.What), std::string::npos)
            << result.Errors;
        EXPECT_NE(result.Errors.find("; it is benchmarked all the same\n"), std::string::npos) << result.Errors;
        EXPECT_NE(result.Errors.find("The benchmark of " + name + " failed: " + misdeed.What + "\n"),
                  std::string::npos)
            << result.Errors;
    }
}

// The child processes of `parent`, as the system lists them.
std::string ChildrenOf(pid_t parent)
{
    std::ifstream list("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
    std::string children;
    std::getline(list, children);
    return children;
}

// Gone, or a zombie that its new parent has not reaped yet.
bool Ended(pid_t process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const std::size_t state = line.rfind(')') + 2;
    return state < line.size() && (line[state] == 'Z' || line[state] == 'X');
}

TEST_F(MisbehavingCandidatesRunTest, AnInterruptEndsTheChildAndLeavesNoResultsFile)
{
    ::setenv("STRLCOMP_TIME_LIMIT", "300", 1);
    ToolStart start;
    start.Parameters = {"--candidates=" MISBEHAVING_LIBRARY ":StrLCompTestHangs", "--filter=StrLCompTestHangs", "/V"};
    StartedTool tool(Folder, start);
    // The child that stays, not the short one that probes the library.
    std::string children;
    for (int wait = 0; wait < 300; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::string now = ChildrenOf(tool.Process());
        if (!now.empty() && now == children)
            break;
        children = now;
    }
    ASSERT_FALSE(children.empty());
    const pid_t child = std::stoi(children);
    ::kill(tool.Process(), SIGINT);
    const ToolResult result = tool.Finish();
    EXPECT_EQ(result.ExitCode, 128 + SIGINT);
    bool ended = false;
    for (int wait = 0; wait < 3000 && !ended; ++wait) {
        ended = Ended(child);
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(fs::is_empty(Folder));
}

}  // namespace
