// The window's build started where a display is named but nothing answers
// on it: a stale forwarded session, a cron job with DISPLAY set.
#include "UnattendedRunFixture.h"

#include "tests/support/TextLines.h"

#include <filesystem>

namespace {

using namespace e2e;

using UnreachableDisplayTest = UnattendedRunFixture;

// A display number that no X server on this machine listens on.
std::string DeadDisplay()
{
    int number = 4711;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)))
        ++number;
    return std::string(":").append(std::to_string(number));
}

TEST_F(UnreachableDisplayTest, ABatchRunsOnTheConsole)
{
    const ToolResult result = Run(
        {.Parameters = {"/B"}, .QuickBenchmark = true, .Environment = {{"DISPLAY", DeadDisplay()}}});

    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    // Warnings about the machine's load may come; none about the display.
    EXPECT_EQ(result.Errors.find("display"), std::string::npos) << result.Errors;
    const std::vector<std::string> lines = Split(ReadWholeFile(BenchmarkFile), "\r\n");
    ASSERT_EQ(lines.size(), 15u);
    ExpectEcho(result, {lines.begin() + 2, lines.end() - 1}, BenchmarkFile);
}

#ifdef STRLCOMP_E2E_WINDOW
TEST_F(UnreachableDisplayTest, TheWindowSaysInOneLineThatItCannotReachTheDisplayAndEndsWithStatusTwo)
{
    const std::string display = DeadDisplay();
    const std::string compositor = (Folder / "wayland-gone").string();
    const std::vector<std::vector<std::pair<std::string, std::string>>> environments = {
        {{"DISPLAY", display}},
        {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}},
        {{"DISPLAY", display}, {"WAYLAND_DISPLAY", compositor}},
        {{"WAYLAND_DISPLAY", compositor}, {"QT_QPA_PLATFORM", "wayland;xcb"}},
    };
    for (const auto& environment : environments) {
        SCOPED_TRACE(testing::PrintToString(environment));
        const ToolResult result = Run({.Environment = environment});
        EXPECT_EQ(result.ExitCode, 2) << result.Errors;
        EXPECT_EQ(result.Output, "");
        const std::vector<std::string> said = TextLines(result.Errors);
        ASSERT_EQ(said.size(), 1u) << result.Errors;
        const std::string named = environment.front().second;
        EXPECT_EQ(said[0], "strlcomp-bench: the window cannot open: the display " + named +
                               " cannot be reached; /B and /V run a batch on the console.");
        EXPECT_TRUE(FolderEntries().empty());
    }
}
#endif

}  // namespace
