/*
 * Runs the tool as a child process and collects its exit code and what it wrote. Starting creates
 * two temporary files and forks; the child arranges its streams, environment, processors, user and
 * limits, then executes the tool. Finishing waits for the child, reads the files and removes them.
 * Exit code 126 marks a failed setup step and 127 a failed exec, so a test sees either as the
 * run's result.
 */
#include "tests/support/ToolRun.h"

#include "tests/support/OrdinaryUser.h"
#include "tests/support/WholeFile.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A copy of the program in a folder of its own under /tmp that every user
// may enter, for the runs as "nobody": the checkout may lie where only its
// owner may go (root's home, a `mktemp -d` folder). The copy keeps the
// program's name, which its results headers show, and goes at the end of
// the test program.
class ReachableCopy {
public:
    ReachableCopy()
    {
        // An array and not a literal, because mkdtemp writes the final name over the X's. If it
        // fails, Path stays empty and the later exec ends with 127.
        char name[] = "/tmp/strlcomp-e2e-tool-XXXXXX";
        if (!::mkdtemp(name))
            return;
        Folder = name;
        const fs::path tool = Folder / fs::path(STRLCOMP_TOOL).filename();
        std::error_code error;
        fs::copy_file(STRLCOMP_TOOL, tool, error);
        // mkdtemp makes the folder with mode 0700, which "nobody" could not enter.
        fs::permissions(Folder, fs::perms(0755), error);
        fs::permissions(tool, fs::perms(0755), error);
        Path = tool;
    }
    ~ReachableCopy()
    {
        if (!Folder.empty())
            fs::remove_all(Folder);
    }
    fs::path Folder;
    std::string Path;
};

const std::string& ToolFor(bool asOrdinaryUser)
{
    static const std::string tool = STRLCOMP_TOOL;
    if (!asOrdinaryUser || ::geteuid() != 0)
        return tool;
    // Made at the first run that needs it and shared by the later ones. A forked child leaves by
    // exec or _Exit, which run no static destructors, so it cannot remove the copy under its
    // parent.
    static const ReachableCopy copy;
    return copy.Path;
}

bool RestrictTo(const std::vector<uint32_t>& processors)
{
    if (processors.empty())
        return true;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (uint32_t processor : processors)
        CPU_SET(processor, &set);
    return ::sched_setaffinity(0, sizeof set, &set) == 0;
}

[[noreturn]] void RunInChild(const std::string& folder, const ToolStart& start, const std::string& tool, int out,
                             int err)
{
    if (start.Output >= 0)
        out = start.Output;
    if (start.Errors >= 0)
        err = start.Errors;
    if (::dup2(err, STDERR_FILENO) < 0 || ::chdir(folder.c_str()) != 0)
        std::_Exit(126);
    if (start.Output == ClosedOutput)
        ::close(STDOUT_FILENO);
    else if (::dup2(out, STDOUT_FILENO) < 0)
        std::_Exit(126);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
    ::setenv("LC_ALL", "C", 1);
    if (start.OffscreenWindow)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (start.QuickBenchmark)
        ::setenv("STRLCOMP_BENCHMARK_REPETITIONS", "1", 1);
    // Applied last, so a test can set again a variable that was removed above or override one that
    // was set.
    for (const auto& [name, value] : start.Environment)
        ::setenv(name.c_str(), value.c_str(), 1);
    if (!RestrictTo(start.Processors) || (start.AsOrdinaryUser && !BecomeOrdinaryUser()))
        std::_Exit(126);
    for (const auto& [resource, value] : start.Limits) {
        // The hard limit is set along with the soft one, so an unprivileged tool cannot raise its
        // limit again.
        const rlimit limit{value, value};
        if (::setrlimit(resource, &limit) != 0)
            std::_Exit(126);
    }
    // execv wants pointers to writable characters, hence the copies. The vector must not change
    // once argv is filled, or the pointers would dangle.
    std::vector<std::string> copies = start.Parameters;
    copies.insert(copies.begin(), tool);
    std::vector<char*> argv;
    for (std::string& parameter : copies)
        argv.push_back(parameter.data());
    argv.push_back(nullptr);
    ::execv(tool.c_str(), argv.data());
    std::_Exit(127);
}

}  // namespace

StartedTool::StartedTool(const std::string& folder, const ToolStart& start)
{
    const std::string& tool = ToolFor(start.AsOrdinaryUser);
    // The captured streams live outside the folder under test.
    char outName[] = "/tmp/strlcomp-e2e-out-XXXXXX";
    char errName[] = "/tmp/strlcomp-e2e-err-XXXXXX";
    // O_CLOEXEC keeps these descriptors out of the tool; the duplicates that dup2 puts on 1 and 2
    // do not inherit the flag and stay open.
    const int out = ::mkostemp(outName, O_CLOEXEC);
    const int err = ::mkostemp(errName, O_CLOEXEC);
    OutName = outName;
    ErrName = errName;
    Child = ::fork();
    if (Child == 0)
        RunInChild(folder, start, tool, out, err);
    ::close(out);
    ::close(err);
}

StartedTool::~StartedTool()
{
    // Covers a test that leaves early, on a failed ASSERT for example: the child is still waited
    // for and its files removed.
    if (!Finished)
        Finish();
}

bool StartedTool::BlockedWriting() const
{
    // wchan names the kernel function in which the process sleeps. Comparing only the end accepts
    // both names: for "anon_pipe_write" the comparison starts at 15 - 10 = 5.
    std::ifstream wchan("/proc/" + std::to_string(Child) + "/wchan");
    std::string waitingIn;
    const std::string pipeWrite = "pipe_write";  // "anon_pipe_write" on newer kernels
    return std::getline(wchan, waitingIn) && waitingIn.size() >= pipeWrite.size() &&
           waitingIn.compare(waitingIn.size() - pipeWrite.size(), pipeWrite.size(), pipeWrite) == 0;
}

std::string StartedTool::OutputSoFar() const
{
    return ReadWholeFile(OutName);
}

ToolResult StartedTool::Finish()
{
    ToolResult result;
    int status = 0;
    // A failed fork leaves Child at -1, which waitpid would take as "any child"; the check skips
    // the wait and ExitCode stays -1. A run ended by SIGKILL, signal 9, gives 128 + 9 = 137.
    if (Child > 0 && ::waitpid(Child, &status, 0) == Child) {
        if (WIFEXITED(status))
            result.ExitCode = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            result.ExitCode = 128 + WTERMSIG(status);
    }
    Finished = true;
    result.Output = ReadWholeFile(OutName);
    result.Errors = ReadWholeFile(ErrName);
    fs::remove(OutName);
    fs::remove(ErrName);
    return result;
}

ToolResult RunTool(const std::string& folder, const ToolStart& start)
{
    return StartedTool(folder, start).Finish();
}

ToolResult RunTool(const std::string& folder, const std::vector<std::string>& parameters, bool asOrdinaryUser)
{
    return RunTool(folder, ToolStart{.Parameters = parameters, .AsOrdinaryUser = asOrdinaryUser});
}
