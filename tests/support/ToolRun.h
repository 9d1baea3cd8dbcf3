#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// One run of the real program in `folder`, without a display (DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM removed) and in the C locale.
struct ToolResult {
    int ExitCode = -1;  // 128 + the signal when one ended it
    std::string Output;  // standard output, when it was captured
    std::string Errors;  // standard error
};

// Standard output of a run: captured, closed before the program starts, or
// a descriptor of the test's own (a pipe, /dev/full).
inline constexpr int CapturedOutput = -1;
inline constexpr int ClosedOutput = -2;

struct ToolStart {
    std::vector<std::string> Parameters;
    // When the tests run as root, the program runs as "nobody", so that the
    // system refuses it what it refuses ordinary users. It then runs from a
    // copy that every user may reach, wherever the checkout lies.
    bool AsOrdinaryUser = false;
    // One repetition per timed run, so that a whole /B takes about a second.
    bool QuickBenchmark = false;
    int Output = CapturedOutput;
    // Standard error: captured, or a descriptor of the test's own.
    int Errors = CapturedOutput;
    // The window opens on Qt's offscreen platform instead of no display.
    bool OffscreenWindow = false;
    // The processors the run may use, as `taskset -c` gives them; empty:
    // those of the test.
    std::vector<uint32_t> Processors;
    // Variables set for the run after the display's are removed (a display
    // that nobody answers on, say), as name and value.
    std::vector<std::pair<std::string, std::string>> Environment;
    // Resource limits (RLIMIT_NOFILE, say) set for the run, as resource and value.
    std::vector<std::pair<int, unsigned long>> Limits;
};

// A run that has been started and goes on while the test acts on it.
class StartedTool {
public:
    StartedTool(const std::string& folder, const ToolStart& start);
    ~StartedTool();
    StartedTool(const StartedTool&) = delete;
    StartedTool& operator=(const StartedTool&) = delete;

    pid_t Process() const { return Child; }
    // True once the program waits in a write to a full pipe.
    bool BlockedWriting() const;
    // What the captured standard output holds so far.
    std::string OutputSoFar() const;
    // Waits for the end of the run.
    ToolResult Finish();

private:
    pid_t Child = -1;
    std::string OutName;
    std::string ErrName;
    bool Finished = false;
};

ToolResult RunTool(const std::string& folder, const ToolStart& start);
ToolResult RunTool(const std::string& folder, const std::vector<std::string>& parameters,
                   bool asOrdinaryUser = false);
