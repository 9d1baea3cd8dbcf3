#include "server/ServerCommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerCommandLine, CommandsAndTheirMisuse)
{
    using Action = ServerCommand::Action;
    const struct {
        std::vector<std::string> Parameters;
        std::optional<Action> What;  // none: refused
        const char* Said;            // the database, or a word of the refusal
    } cases[] = {
        {{}, Action::Serve, "results.sqlite"},
        {{"--db=postgresql:///r?host=/run/pg", "--listen=[::1]:0"}, Action::Serve, "postgresql:///r?host=/run/pg"},
        {{"--db", "a.sqlite", "import", "x.txt", "y.json"}, Action::Import, "a.sqlite"},
        {{"token", "add", "lab", "--rate=30"}, Action::TokenAdd, "results.sqlite"},
        {{"--listen=8080"}, std::nullopt, "HOST:PORT"},
        {{"--listen=127.0.0.1:65536"}, std::nullopt, "HOST:PORT"},
        {{"--listen=::1:80"}, std::nullopt, "HOST:PORT"},
        {{"token", "add", "lab", "--rate=0"}, std::nullopt, "from 1"},
        {{"--rate=5"}, std::nullopt, "belongs with token add"},
        {{"--max-body=12"}, std::nullopt, "bytes"},
        {{"--db="}, std::nullopt, "without a value"},
        {{"--db"}, std::nullopt, "needs a value"},
        {{"import"}, std::nullopt, "import FILE"},
        {{"token", "add"}, std::nullopt, "token add NAME"},
        {{"--verbose"}, std::nullopt, "unknown option --verbose"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Parameters));
        std::string error;
        const std::optional<ServerCommand> command = ParseServerCommandLine(c.Parameters, error);
        if (!c.What) {
            EXPECT_FALSE(command);
            EXPECT_NE(error.find(c.Said), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(command) << error;
        EXPECT_EQ(command->What, *c.What);
        EXPECT_EQ(command->Database, c.Said);
    }
    std::string error;
    const std::optional<ServerCommand> listen = ParseServerCommandLine({"--listen=[::1]:9000"}, error);
    ASSERT_TRUE(listen);
    EXPECT_EQ(listen->Settings.Host, "::1");
    EXPECT_EQ(listen->Settings.Port, 9000);
}

}  // namespace
