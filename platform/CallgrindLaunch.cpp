/*
 * Finds valgrind in a search path and runs a program under it in a forked child. RunUnderCallgrind
 * joins valgrind's path, its parameters and the program's into one argument list for exec. With a
 * watcher, a pipe takes the child's standard error and Watch reads it until it closes; only then
 * is the child waited for and its status made into one number.
 */
#include "platform/CallgrindLaunch.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

std::string FindValgrind(const std::string& searchPath)
{
    std::size_t begin = 0;
    // The equal case lets a trailing empty entry count: for "/bin:", begin reaches 5, the size,
    // and gives the current folder.
    while (begin <= searchPath.size()) {
        std::size_t end = searchPath.find(':', begin);
        if (end == std::string::npos)
            end = searchPath.size();
        const std::string folder = end == begin ? "." : searchPath.substr(begin, end - begin);
        const std::string candidate = folder + "/valgrind";
        struct stat status {};
        if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        begin = end + 1;
    }
    return {};
}

std::vector<std::string> CallgrindParameters(const CallgrindStart& start)
{
    return {"--tool=callgrind",
            "--cache-sim=yes",
            "--branch-sim=yes",
            "--collect-atstart=no",
            "--callgrind-out-file=" + start.ProfilePrefix,
            "--log-file=" + start.LogFile};
}

namespace {

// Hands the child's standard error to the watcher line by line until the
// pipe closes; stops the child when the watcher says so.
void Watch(int pipe, pid_t child, const CallgrindWatcher& watcher)
{
    std::string pending;
    bool stopped = false;
    for (;;) {
        pollfd ready{pipe, POLLIN, 0};
        // The timeout wakes a silent wait, so the watcher can still ask for a stop.
        const int polled = ::poll(&ready, 1, 100);
        if (polled < 0 && errno != EINTR)
            break;
        if (polled > 0) {
            char buffer[4096];
            const ssize_t got = ::read(pipe, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            pending.append(buffer, static_cast<std::size_t>(got));
        }
        std::size_t end;
        bool goOn = true;
        while ((end = pending.find('\n')) != std::string::npos) {
            // The call stands before `&& goOn`, so later lines are still delivered after one asks
            // to stop.
            goOn = watcher.Line(pending.substr(0, end), watcher.Context) && goOn;
            pending.erase(0, end + 1);
        }
        if (polled == 0)
            goOn = watcher.Line(std::string(), watcher.Context) && goOn;
        // Reading goes on after the signal, so a child still writing does not block on a full
        // pipe.
        if (!goOn && !stopped) {
            ::kill(child, SIGTERM);
            stopped = true;
        }
    }
    ::close(pipe);
}

}  // namespace

int RunUnderCallgrind(const CallgrindStart& start, const CallgrindWatcher* watcher)
{
    std::vector<std::string> parameters = CallgrindParameters(start);
    parameters.insert(parameters.begin(), start.Valgrind);
    parameters.insert(parameters.end(), start.Program.begin(), start.Program.end());
    // These pointers lead into `parameters`, which must stay unchanged until exec.
    std::vector<char*> argv;
    for (std::string& parameter : parameters)
        argv.push_back(parameter.data());
    argv.push_back(nullptr);

    int errors[2] = {-1, -1};
    if (watcher && ::pipe2(errors, O_CLOEXEC) != 0)
        return -1;
    // Nothing buffered may come out twice, once from each process.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        if (watcher) {
            ::close(errors[0]);
            ::close(errors[1]);
        }
        return -1;
    }
    if (child == 0) {
        if (watcher)
            ::dup2(errors[1], STDERR_FILENO);
        for (const auto& [name, value] : start.Environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        ::execv(argv[0], argv.data());
        // Reached only when exec fails; _exit skips the exit handlers copied from the parent.
        _exit(127);
    }
    // The parent's write end must close first, or Watch would never see the pipe end.
    if (watcher) {
        ::close(errors[1]);
        Watch(errors[0], child, *watcher);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    // SIGTERM, 15, gives 143.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
