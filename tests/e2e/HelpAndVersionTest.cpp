// --help, --version and an unknown option, as a user on a machine without
// a display meets them in the real program.
#include "tests/support/ToolRun.h"

#include "sysinfo/SystemInfoUnit.h"
#include "tests/support/TextLines.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs each test in an empty folder, so that a batch started by mistake would show by the file it
// leaves.
class HelpAndVersionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp needs an array it can write to, as it puts the real name in place of the six X.
        char name[] = "/tmp/strlcomp-e2e-help-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
    }
    void TearDown() override { fs::remove_all(Folder); }

    fs::path Folder;
};

TEST_F(HelpAndVersionTest, HelpPrintsTheUsageOnStandardOutputAndRunsNothing)
{
    // Beside a batch switch too: asking for help never starts a batch.
    for (const std::vector<std::string>& parameters :
         std::vector<std::vector<std::string>>{{"--help"}, {"/B", "--help"}, {"--version=1", "--help", "--version"}}) {
        SCOPED_TRACE(testing::PrintToString(parameters));
        const ToolResult result = RunTool(Folder, parameters);
        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_EQ(result.Errors, "");
        const std::vector<std::string> lines = TextLines(result.Output);
        // Both of the next checks index into the lines, so a shorter output has to end the test
        // here.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Usage: strlcomp-bench [/B | /V] [/C] [OPTION...]");
        EXPECT_EQ(lines[1], "Validate and benchmark implementations of a bounded string comparison.");
        // The line break in front ties each part to the start of a line, so a mention of --help
        // inside a sentence does not count.
        for (const char* part : {"\nSwitches:\n", "\nOptions:\n", "\n  --help ", "\n  --version ", "\nFiles:\n",
                                 "\nExit status:\n", "\nEnvironment:\n"})
            EXPECT_NE(result.Output.find(part), std::string::npos) << part;
        EXPECT_TRUE(fs::is_empty(Folder));
    }
}

TEST_F(HelpAndVersionTest, VersionPrintsNameVersionFromTheNoteCompilerAndSettings)
{
    const ToolResult result = RunTool(Folder, {"--version"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Errors, "");
    VersionNumbers numbers;
    // The version is read from the program file itself and then expected in the program's own
    // output, so the two cannot drift apart. The literal below has to change with each new
    // version.
    const std::string stamped = ReadVersionNumbers(STRLCOMP_TOOL, false, numbers);
    ASSERT_EQ(stamped, "0.2.0.66");
    // The compiler and build texts are asked for in the test's own process, so the test passes
    // only when it and the program give the same answers, as they do when built alike.
    EXPECT_EQ(TextLines(result.Output),
              (std::vector<std::string>{"strlcomp-bench " + stamped, "Compiler: " + CompilerNameText(),
                                        "Compiler settings: " + CompilerSettingsText(),
                                        "Build: " + BuildArchitectureText(),
                                        "Copyright (C) 2026 the strlcomp-bench authors.",
                                        "License MIT: <https://opensource.org/licenses/MIT>.",
                                        "This is free software: you are free to change and redistribute it.",
                                        "There is NO WARRANTY, to the extent permitted by law."}));
    EXPECT_TRUE(fs::is_empty(Folder));
}

TEST_F(HelpAndVersionTest, OutputThatCannotTakeTheTextIsAWriteErrorWithExitStatusOne)
{
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    // Each output has its own system error, and the reason must reach the user: a full device
    // takes no bytes, and a closed descriptor cannot be written to at all.
    struct Case {
        int Output;
        const char* Reason;
    };
    for (const Case& c : {Case{full, "No space left on device"}, Case{ClosedOutput, "Bad file descriptor"}})
        for (const char* option : {"--help", "--version"}) {
            SCOPED_TRACE(std::string(option) + " " + c.Reason);
            ToolStart start{{option}};
            start.Output = c.Output;
            const ToolResult result = RunTool(Folder, start);
            // Here lost output is status 1, not the 3 of a batch or a comparison, as the text was
            // all that the run had to give.
            EXPECT_EQ(result.ExitCode, 1);
            EXPECT_EQ(result.Errors, std::string("strlcomp-bench: write error: ") + c.Reason + "\n");
        }
    ::close(full);
}

TEST_F(HelpAndVersionTest, AnUnknownOptionIsNamedFirstAndTheRunGoesOnAsWithoutIt)
{
    // Without a display and without a batch switch the run ends as it
    // always did; the warning comes first, one line per unknown option.
    const ToolResult result = RunTool(Folder, {"--nonsense", "/C", "--candidate=lib.so"});
    // The status is that of the window that cannot open; the unknown options alone would not end
    // the run.
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_EQ(result.Output, "");
    const std::vector<std::string> lines = TextLines(result.Errors);
    // Two warnings and the window's message; the count is settled before the lines are indexed.
    ASSERT_EQ(lines.size(), 3u) << result.Errors;
    EXPECT_EQ(lines[0], "strlcomp-bench: unknown option '--nonsense' ignored; see --help");
    EXPECT_EQ(lines[1], "strlcomp-bench: unknown option '--candidate=lib.so' ignored; see --help");
    EXPECT_NE(lines[2].find("the window cannot open"), std::string::npos) << lines[2];
}

TEST_F(HelpAndVersionTest, AMisusedOptionStopsTheRunWithExitStatusTwo)
{
    // A known option with a value it does not take is no mere warning, unlike an unknown one: the
    // run stops before the batch of /V begins, and the empty folder shows it.
    const ToolResult result = RunTool(Folder, {"/V", "--version=1"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_EQ(result.Output, "");
    EXPECT_EQ(result.Errors, "strlcomp-bench: option --version takes no value\n");
    EXPECT_TRUE(fs::is_empty(Folder));
}

}  // namespace
