/*
 * Checks submission end to end: a token is made with the server's own command, the tool runs with
 * that token against a serving server, and the results are then looked up in the JSON files, the
 * printed text, the server's log and the database. The first test is one long sequence whose steps
 * share a folder, a database and a configuration folder, so their order matters. The second starts
 * no server, because the runs it makes must stop on their parameters or token alone.
 */
#include "ServerProcess.h"
#include "StoreBackends.h"

#include "tests/support/ToolRun.h"
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using server_test::ServingServer;

std::string LastLine(const std::string& text)
{
    // With no character other than line ends, find_last_not_of gives npos, and npos + 1 wraps to
    // 0, so the result is empty.
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    // The same wrap returns the whole text when it holds a single line. For "a\nb\n" the trimmed
    // text is "a\nb", its last line end is at 1, and "b" is returned.
    return trimmed.substr(trimmed.rfind('\n') + 1);
}

// The real tool submits to the real server over loopback, as a user on a
// machine without a display would.
TEST(SubmitFromTool, ABatchReachesTheServerWithItsMachineAndAFailedSubmissionKeepsEveryFile)
{
    TemporaryFolder folder("strlcomp-submit");
    const fs::path root = folder.Path();
    const std::string database = (root / "results.sqlite").string();
    const server_test::ProgramResult added =
        server_test::RunServerCommand(root, {"--db=" + database, "token", "add", "lab"});
    ASSERT_EQ(added.ExitCode, 0) << added.Errors;
    const std::string token = LastLine(added.Output);
    // Stops here if the last line is not a token, since every later step would fail for that
    // reason instead.
    ASSERT_EQ(token.size(), 64u) << added.Output;

    ServingServer server(root, database);
    ASSERT_FALSE(server.Url.empty());
    const fs::path config = root / "config";
    // The bracket in the filter lets two candidates through, StrLCompRTL_a and StrLCompRTL_b,
    // which the stored lines are compared with at the end.
    ToolStart start{.Parameters = {"/B", "--filter=StrLCompRTL_[ab]", "--json=b.json", "--submit=" + server.Url},
                    .QuickBenchmark = true};
    // The token must stay the first entry, because the refused run below replaces it by index. The
    // configuration folder lies inside the temporary one, so the machine id starts out absent and
    // the user's own settings stay out of the test.
    start.Environment = {{"STRLCOMP_RESULTS_TOKEN", token}, {"XDG_CONFIG_HOME", config.string()}};
    const ToolResult submitted = RunTool(root.string(), start);
    EXPECT_EQ(submitted.ExitCode, 0) << submitted.Errors;
    const nlohmann::json document = nlohmann::json::parse(ReadWholeFile(root / "b.json"));
    // Taken before the refused run, which is given the same --json name and could leave another
    // run's id there.
    const std::string runId = document["context"]["run_id"];
    EXPECT_NE(submitted.Output.find("Results submitted to " + server.Url + ": stored run " + runId + "\n"),
              std::string::npos)
        << submitted.Output;
    const std::string machineId = ReadWholeFile(config / "strlcomp-bench" / "machine-id");
    // 36 characters and a line end; the database holds the id without the line end.
    ASSERT_EQ(machineId.size(), 37u) << machineId;

    // A duel posts the JSON that its export holds, with the same run id.
    ToolStart duel = start;
    duel.Parameters = {"--duel=StrLCompRTL_a,StrLCompRTL_b", "--duel-time=0.2", "--json=duel.json",
                       "--submit=" + server.Url};
    const ToolResult dueled = RunTool(root.string(), duel);
    EXPECT_EQ(dueled.ExitCode, 0) << dueled.Errors;
    const std::string duelRunId = nlohmann::json::parse(ReadWholeFile(root / "duel.json"))["context"]["run_id"];
    EXPECT_NE(dueled.Output.find(": stored run " + duelRunId + "\n"), std::string::npos) << dueled.Output;

    // A wrong token: the batch and its files are whole, the exit status says
    // what failed, and the server says why.
    start.Environment[0].second = NewToken();
    const ToolResult refused = RunTool(root.string(), start);
    EXPECT_EQ(refused.ExitCode, 6) << refused.Errors;
    EXPECT_NE(refused.Errors.find("could not be submitted to " + server.Url + ": the server answered 401: unknown "
                                  "token; every file written is kept"),
              std::string::npos)
        << refused.Errors;
    EXPECT_TRUE(fs::exists(root / "b.json"));
    EXPECT_EQ(ReadWholeFile(config / "strlcomp-bench" / "machine-id"), machineId) << "the id is kept";
    EXPECT_EQ(server.Stop(), 0) << "SIGTERM stops it cleanly";
    const std::string log = server.Log();
    EXPECT_NE(log.find("refused a submission from 127.0.0.1: 401 unknown token"), std::string::npos) << log;
    EXPECT_EQ(log.find(token), std::string::npos) << log;

    // The store holds the batch and the duel, with the machine the tool keeps.
    ResultsStore store(std::make_unique<SqliteDatabase>(database));
    const std::vector<SqlRow> runs =
        store.Query("SELECT runs.run_id, machines.machine_id, runs.kind FROM runs JOIN machines "
                    "ON machines.machine_key = runs.machine_key ORDER BY runs.kind");
    // Two rows also show that the refused run stored nothing, and that both runs have a machine,
    // since the join drops a run without one. Ordered by kind, "benchmark" comes before "duel".
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(SqlText(runs[0][0]), runId);
    EXPECT_EQ(SqlText(runs[0][2]), "benchmark");
    EXPECT_EQ(SqlText(runs[1][0]), duelRunId);
    EXPECT_EQ(SqlText(runs[1][2]), "duel");
    for (const SqlRow& run : runs)
        EXPECT_EQ(SqlText(run[1]) + "\n", machineId);
    const std::vector<SqlRow> lines =
        store.Query("SELECT candidate FROM lines WHERE run_key = $1 ORDER BY candidate", {runId});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(SqlText(lines[0][0]), "StrLCompRTL_a");
    EXPECT_EQ(SqlText(lines[1][0]), "StrLCompRTL_b");

    // Without --submit nothing is written to the configuration folder.
    const fs::path untouched = root / "untouched";
    // Neither a token nor --submit is given, and the test never creates the folder itself, so its
    // existence could only come from the tool.
    const ToolResult plain =
        RunTool(root.string(), ToolStart{.Parameters = {"/B", "--filter=StrLCompRTL_a"},
                                         .QuickBenchmark = true,
                                         .Environment = {{"XDG_CONFIG_HOME", untouched.string()}}});
    EXPECT_EQ(plain.ExitCode, 0) << plain.Errors;
    EXPECT_FALSE(fs::exists(untouched));
}

}  // namespace

namespace {

// Said before the batch runs for minutes, and nothing is written.
TEST(SubmitFromTool, AMisusedSubmitStopsTheRunBeforeTheBatch)
{
    // Each row pairs parameters and a token with a part of the expected message. The token "t" is
    // acceptable in form, so those rows fail on the address or the missing mode.
    const struct {
        std::vector<std::string> Parameters;
        const char* Token;
        const char* Said;
    } cases[] = {
        {{"/B", "--submit=http://127.0.0.1:8080/"}, "", "--submit needs the server's token in STRLCOMP_RESULTS_TOKEN"},
        {{"/B", "--submit=http://127.0.0.1:8080/"}, "two words", "one word of printable characters"},
        {{"/B", "--submit=http://results.example.org/"}, "t", "token would cross the network unencrypted"},
        {{"/V", "--submit=https://user:pw@results.example.org/"}, "t", "holds a user name or password"},
        {{"/V", "--submit=results.example.org"}, "t", "no http:// or https:// address"},
        {{"--submit=http://127.0.0.1:8080/"}, "t", "give /B or /V (or --duel or --instructions) with it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Parameters));
        // A new folder for each case, so that files left by one cannot spoil the emptiness check
        // of the next.
        TemporaryFolder folder("strlcomp-submit-misuse");
        ToolStart start{.Parameters = c.Parameters};
        start.Environment = {{"XDG_CONFIG_HOME", folder.Path() + "/config"}, {"STRLCOMP_RESULTS_TOKEN", c.Token}};
        const ToolResult result = RunTool(folder.Path(), start);
        // Misuse ends with 2, unlike the 6 of a submission that the server refused after the batch
        // had run.
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_NE(result.Errors.find(c.Said), std::string::npos) << result.Errors;
        EXPECT_TRUE(fs::is_empty(folder.Path())) << "no results file, no configuration";
    }
}

}  // namespace
