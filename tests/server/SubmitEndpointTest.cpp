#include "StoreBackends.h"

#include "server/RateLimiter.h"
#include "server/ResultsServer.h"
#include "server/SubmitEndpoint.h"
#include "tests/support/ToolRun.h"
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <thread>

namespace {

using Json = nlohmann::ordered_json;

// A quick benchmark batch's JSON of one candidate as the real tool writes
// it, made once.
const Json& ToolDocument()
{
    static const Json document = [] {
        TemporaryFolder folder("strlcomp-submit-doc");
        const ToolResult result = RunTool(
            folder.Path(),
            ToolStart{.Parameters = {"/B", "--filter=StrLCompRTL_a", "--json=v.json"}, .QuickBenchmark = true});
        EXPECT_EQ(result.ExitCode, 0) << result.Errors;
        return Json::parse(ReadWholeFile(folder.Path() + "/v.json"));
    }();
    return document;
}

// The document as another run of the tool would send it.
std::string RunDocument(const std::string& runId)
{
    Json document = ToolDocument();
    document["context"]["run_id"] = runId;
    return document.dump();
}

// The whole server on a loopback port over a fresh SQLite store, with its
// log kept for the checks.
class SubmitEndpointTest : public testing::Test {
protected:
    static constexpr std::size_t MaxBody = 1024 * 1024;
    SqliteBackend Place;
    std::unique_ptr<ResultsStore> Store = std::make_unique<ResultsStore>(Place.Connect());
    std::ostringstream Log;
    std::unique_ptr<ResultsServer> Server;
    std::thread Serving;
    int Port = 0;
    std::string Token = NewToken();
    std::string LimitedToken = NewToken();
    std::string DefaultToken = NewToken();

    void SetUp() override
    {
        ASSERT_TRUE(Store->AddToken("lab", Token, 1000));
        ASSERT_TRUE(Store->AddToken("one-a-minute", LimitedToken, 1));
        ASSERT_TRUE(Store->AddToken("ordinary", DefaultToken, std::nullopt));
        Server = std::make_unique<ResultsServer>(*Store, ServerSettings{"127.0.0.1", 0, MaxBody}, Log);
        Port = Server->Bind();
        Serving = std::thread([this] { Server->Serve(); });
    }
    void TearDown() override
    {
        Server->Stop();
        Serving.join();
        // Whatever was refused or stored, the log never shows a token.
        for (const std::string* token : {&Token, &LimitedToken, &DefaultToken})
            EXPECT_EQ(Log.str().find(*token), std::string::npos) << Log.str();
    }
    httplib::Result Post(const std::string& token, const std::string& body)
    {
        httplib::Client client("127.0.0.1", Port);
        httplib::Headers headers;
        if (!token.empty())
            headers.emplace("Authorization", token);
        return client.Post(SubmitRoute, headers, body, "application/json");
    }
    int64_t StoredRuns() { return SqlInteger(Store->Query("SELECT COUNT(*) FROM runs").front().front()); }
};

TEST_F(SubmitEndpointTest, EveryRefusalHasItsStatusAndReasonStoresNothingAndIsLogged)
{
    Json withoutRunId = ToolDocument();
    withoutRunId["context"].erase("run_id");
    const struct {
        const char* What;
        std::string Authorization;
        std::string Body;
        int Status;
        const char* Reason;
    } cases[] = {
        {"no token", "", RunDocument("run-a"), 401, "no token"},
        {"another scheme", "Basic " + Token, RunDocument("run-b"), 401, "no token"},
        {"a wrong token", "Bearer " + NewToken(), RunDocument("run-c"), 401, "unknown token"},
        {"not JSON", "Bearer " + Token, "<html>", 422, "not the tool's JSON"},
        {"no run id", "Bearer " + Token, withoutRunId.dump(), 422, "context.run_id"},
        {"too large", "Bearer " + Token, std::string(MaxBody + 1, ' '), 413, "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::size_t logged = Log.str().size();
        const httplib::Result answer = Post(c.Authorization, c.Body);
        ASSERT_TRUE(answer) << httplib::to_string(answer.error());
        EXPECT_EQ(answer->status, c.Status);
        EXPECT_NE(answer->body.find(c.Reason), std::string::npos) << answer->body;
        EXPECT_EQ(answer->body.find('\n'), answer->body.size() - 1) << "one line: " << answer->body;
        EXPECT_EQ(StoredRuns(), 0);
        const std::string line = Log.str().substr(logged);
        EXPECT_NE(line.find("refused a submission from 127.0.0.1"), std::string::npos) << line;
        EXPECT_NE(line.find(std::to_string(c.Status)), std::string::npos) << line;
    }
}

TEST_F(SubmitEndpointTest, ARunIsStoredOnceHoweverOftenItIsSubmitted)
{
    const httplib::Result first = Post("Bearer " + Token, RunDocument("run-1"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 201) << first->body;
    EXPECT_EQ(first->body, "stored run run-1\n");
    const httplib::Result again = Post("bearer  " + Token, RunDocument("run-1"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200) << again->body;
    EXPECT_EQ(again->body, "run run-1 was stored before\n");
    EXPECT_EQ(StoredRuns(), 1);
    EXPECT_EQ(SqlInteger(Store->Query("SELECT COUNT(*) FROM lines").front().front()), 1);
    EXPECT_EQ(SqlInteger(Store->Query("SELECT COUNT(*) FROM timed_runs").front().front()), 15)
        << "five timed runs of each of the three sub-benchmarks";
}

TEST_F(SubmitEndpointTest, ATokensOwnRateRefusesTheNextRunAndSaysWhenToComeBack)
{
    const httplib::Result first = Post("Bearer " + LimitedToken, RunDocument("run-1"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 201) << first->body;
    const httplib::Result second = Post("Bearer " + LimitedToken, RunDocument("run-2"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 429);
    EXPECT_NE(second->body.find("1 a minute"), std::string::npos) << second->body;
    const int retry = std::stoi(second->get_header_value("Retry-After"));
    EXPECT_GE(retry, 1);
    EXPECT_LE(retry, 60);
    EXPECT_EQ(StoredRuns(), 1);
    EXPECT_NE(Log.str().find("(token one-a-minute): 429"), std::string::npos) << Log.str();
    // Other tokens have rates of their own.
    const httplib::Result other = Post("Bearer " + Token, RunDocument("run-2"));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 201) << other->body;
}

// Refused documents count too, so that a token cannot flood the server
// with them.
TEST_F(SubmitEndpointTest, ATokenWithoutARateOfItsOwnHasTheDefault)
{
    for (int64_t i = 0; i < DefaultSubmissionsPerMinute; ++i) {
        const httplib::Result answer = Post("Bearer " + DefaultToken, "{}");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 422) << i << ": " << answer->body;
    }
    const httplib::Result over = Post("Bearer " + DefaultToken, RunDocument("run-1"));
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, 429) << over->body;
    EXPECT_NE(over->body.find(std::to_string(DefaultSubmissionsPerMinute) + " a minute"), std::string::npos);
    EXPECT_EQ(StoredRuns(), 0);
}

TEST(RateLimiter, AMinuteAfterASubmissionItsPlaceIsFreeAgain)
{
    auto now = std::chrono::steady_clock::time_point{};
    RateLimiter limiter([&now] { return now; });
    int64_t wait = 0;
    EXPECT_TRUE(limiter.Admit("a", 2, wait));
    now += std::chrono::seconds(20);
    EXPECT_TRUE(limiter.Admit("a", 2, wait));
    EXPECT_FALSE(limiter.Admit("a", 2, wait));
    EXPECT_EQ(wait, 40);
    EXPECT_TRUE(limiter.Admit("b", 2, wait)) << "each token has its own";
    now += std::chrono::seconds(40);
    EXPECT_TRUE(limiter.Admit("a", 2, wait));
    EXPECT_FALSE(limiter.Admit("a", 2, wait));
    EXPECT_EQ(wait, 20);
}

}  // namespace
