#pragma once

#include <string>
#include <vector>

// One run of the real program in `folder`, without a display (DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM removed) and in the C locale.
struct ToolResult {
    int ExitCode = -1;  // 128 + the signal when one ended it
    std::string Output;  // standard output
    std::string Errors;  // standard error
};

// `asOrdinaryUser`: when the tests run as root, the program runs as
// "nobody", so that the system refuses it what it refuses ordinary users.
ToolResult RunTool(const std::string& folder, const std::vector<std::string>& parameters,
                   bool asOrdinaryUser = false);
