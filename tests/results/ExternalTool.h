#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

// Debian's own Python: the one that has the modules its packages install
// (csv, numpy, scipy), whatever other Python comes first on the PATH.
inline constexpr const char* DebianPython = "/usr/bin/python3";
inline constexpr const char* CompareScript = "/usr/share/benchmark/compare.py";

struct ToolOutput {
    int ExitCode = -1;
    std::string Output;  // standard output and standard error
};

// Runs a shell command line and collects what it prints.
inline ToolOutput RunTool(const std::string& commandLine)
{
    ToolOutput result;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    for (std::size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.Output.append(buffer, read);
    const int status = pclose(pipe);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
