/*
 * Runs the tool under test as a child process and hands its exit status and both output streams
 * back to the calling test. RunTool sends the streams to two temporary files, forks, and reads the
 * files only after waitpid has returned, so a child that writes much to both cannot stall on a
 * full pipe. RunInChild prepares the child's surroundings and never returns into the test code.
 */
#include "ToolRun.h"

#include "tests/support/WholeFile.h"

#include "tests/support/OrdinaryUser.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadAndRemove(const std::string& path)
{
    std::string content = ReadWholeFile(path);
    std::filesystem::remove(path);
    return content;
}

[[noreturn]] void RunInChild(const std::string& folder, const std::vector<std::string>& parameters,
                             bool asOrdinaryUser, int out, int err)
{
    if (::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0 || ::chdir(folder.c_str()) != 0)
        std::_Exit(126);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
    ::setenv("LC_ALL", "C", 1);
    // The user changes last: by now the streams are open and the folder is entered, so neither
    // step depends on the ordinary user's permissions.
    if (asOrdinaryUser && !BecomeOrdinaryUser())
        std::_Exit(126);
    std::vector<char*> argv;
    std::string tool = STRLCOMP_TOOL;
    argv.push_back(tool.data());
    // execv takes mutable char pointers. The copies must outlive the call and keep their number,
    // since argv points into them.
    std::vector<std::string> copies = parameters;
    for (std::string& parameter : copies)
        argv.push_back(parameter.data());
    argv.push_back(nullptr);
    ::execv(tool.c_str(), argv.data());
    std::_Exit(127);
}

}  // namespace

ToolResult RunTool(const std::string& folder, const std::vector<std::string>& parameters, bool asOrdinaryUser)
{
    // The captured streams live outside the folder under test.
    char outName[] = "/tmp/strlcomp-e2e-out-XXXXXX";
    char errName[] = "/tmp/strlcomp-e2e-err-XXXXXX";
    const int out = ::mkstemp(outName);
    const int err = ::mkstemp(errName);
    ToolResult result;
    const pid_t child = ::fork();
    if (child == 0)
        RunInChild(folder, parameters, asOrdinaryUser, out, err);
    ::close(out);
    ::close(err);
    int status = 0;
    // When fork or waitpid fails, ExitCode keeps its -1.
    if (child > 0 && ::waitpid(child, &status, 0) == child) {
        if (WIFEXITED(status))
            result.ExitCode = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            result.ExitCode = 128 + WTERMSIG(status);
    }
    result.Output = ReadAndRemove(outName);
    result.Errors = ReadAndRemove(errName);
    return result;
}
