// The real program's --duel, started in a fresh folder without a display:
// its refusals, and a short duel with its exports. How fast anything is
// is no business of these tests; bench/duel measures that.
#include "tests/support/ToolRun.h"

#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own, which lets the tests tell from its contents exactly
// what a duel wrote.
class DuelRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The six X are replaced in this array by mkdtemp, which is why it is no pointer to a
        // constant.
        char name[] = "/tmp/strlcomp-duel-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
    }
    void TearDown() override { fs::remove_all(Folder); }

    fs::path Folder;
};

}  // namespace

TEST_F(DuelRunTest, RefusalsSayWhyAndLeaveNoFile)
{
    // Status 1 means that the names do not give a duel, 2 that an option is misused. In the third
    // case the pattern [a] matches the very candidate already named, so two names leave one
    // candidate and the duel is refused.
    const struct {
        std::vector<std::string> Parameters;
        int ExitCode;
        std::string Error;
    } cases[] = {
        {{"--duel=StrLComp_XQZ_PAS_1_a,StrLComp_Nobody"}, 1,
         "strlcomp-bench: No candidate matches --duel name StrLComp_Nobody\n"},
        {{"--duel=StrLComp_XQZ_PAS_1_a,*_z"}, 1, "strlcomp-bench: No candidate matches --duel name *_z\n"},
        {{"--duel=StrLComp_XQZ_PAS_1_a,StrLComp_XQZ_PAS_1_[a]"}, 1,
         "strlcomp-bench: A duel needs at least two different candidates; --duel names 1\n"},
        {{"--duel=StrLComp_XQZ_PAS_1_a,StrLComp_XQZ_IA32_1_a", "--duel-time=soon"}, 2,
         "strlcomp-bench: --duel-time needs a number of seconds above 0, not 'soon'\n"},
        {{"--duel=StrLComp_XQZ_PAS_1_a,StrLComp_XQZ_IA32_1_a", "--duel-method=relay"}, 2,
         "strlcomp-bench: --duel-method is interleaved or duet, not 'relay'\n"},
        {{"--duel-time=5", "/V"}, 2,
         "strlcomp-bench: --duel-time and --duel-method belong to a duel; give --duel with them\n"},
        {{"--duel=StrLComp_XQZ_PAS_1_a,StrLComp_XQZ_IA32_1_a", "/B"}, 2,
         "strlcomp-bench: --duel runs no batch; give it without /B, /V, /C and --compare\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Parameters));
        const ToolResult result = RunTool(Folder, c.Parameters);
        EXPECT_EQ(result.ExitCode, c.ExitCode);
        EXPECT_EQ(result.Errors, c.Error);
        EXPECT_EQ(result.Output, "");
    }
    // Checked once after the loop: no case removes anything, so a file left by any of them would
    // still be here.
    EXPECT_TRUE(fs::is_empty(Folder));
}

TEST_F(DuelRunTest, AWrongCandidateIsRefusedWithItsFailureReport)
{
    // EXAMPLE_LIBRARY has to expand to a string literal, since it is joined to the option by
    // standing next to it.
    const ToolResult result = RunTool(
        Folder, {"--candidates=" EXAMPLE_LIBRARY, "--duel=StrLCompExampleWrong,StrLComp_XQZ_PAS_1_a", "--jobs=1"});
    EXPECT_EQ(result.ExitCode, 1);
    // rfind from position 0 can only match at the start, so this asks what the text begins with.
    // The details of the failed test that follow are left open.
    EXPECT_EQ(result.Errors.rfind("strlcomp-bench: The duel is refused: StrLCompExampleWrong failed test ", 0), 0u)
        << result.Errors;
    EXPECT_EQ(result.Output, "");
}

TEST_F(DuelRunTest, AShortDuelGivesItsVerdictsAndWritesItsExports)
{
    // The pattern [ab] stands for two candidates, so three take part: each of these two gets a
    // verdict of its own, and the one named first is what they are measured against.
    const ToolResult result =
        RunTool(Folder, {"--duel=StrLComp_XQZ_PAS_1_a,StrLComp_XQZ_IA32_1_[ab]", "--duel-time=0.3", "--json=duel.json",
                         "--csv=duel.csv"});
    // Stops here on failure, as the exports read below would not be there.
    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(result.Output.rfind("Duel, interleaved on processor ", 0), 0u) << result.Output;
    EXPECT_NE(result.Output.find("\nStrLComp_XQZ_IA32_1_a is "), std::string::npos) << result.Output;
    EXPECT_NE(result.Output.find("\nStrLComp_XQZ_IA32_1_b is "), std::string::npos) << result.Output;
    // Only the wording is checked, since the number of slices timed again depends on how busy the
    // machine is.
    EXPECT_NE(result.Output.find(" slices timed again (switched out); "), std::string::npos) << result.Output;

    const std::string csv = ReadWholeFile((Folder / "duel.csv").string());
    // A row starts with the candidate, the one it is compared with and the benchmark, with Total
    // for all of them together.
    EXPECT_NE(csv.find("StrLComp_XQZ_IA32_1_b,StrLComp_XQZ_PAS_1_a,Total,"), std::string::npos) << csv;
    const std::string json = ReadWholeFile((Folder / "duel.json").string());
    for (const char* key : {"\"context\"", "\"method\": \"interleaved\"", "\"standings\"", "\"rounds\"",
                            "\"baseline_ns\"", "\"rounds_dropped\""})
        EXPECT_NE(json.find(key), std::string::npos) << key;
    // A duel leaves the results files alone: its exports are all it writes.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(Folder))
        files.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"duel.csv", "duel.json"}));
}

TEST_F(DuelRunTest, ALoadedCandidateDuelsFromAChildProcess)
{
    // The name after the colon picks one candidate out of the library. It can then be named in
    // --duel like a built-in one.
    const ToolResult result = RunTool(Folder, {"--candidates=" EXAMPLE_LIBRARY ":StrLCompExampleC",
                                               "--duel=StrLComp_XQZ_PAS_1_a,StrLCompExampleC", "--duel-time=0.3"});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(result.Output.rfind("Duel, interleaved on processor ", 0), 0u) << result.Output;
    EXPECT_NE(result.Output.find("\nStrLCompExampleC is "), std::string::npos) << result.Output;
    // The verdict must also tell about single benchmarks, not just the total.
    EXPECT_NE(result.Output.find("; Benchmark3 "), std::string::npos) << result.Output;
}
