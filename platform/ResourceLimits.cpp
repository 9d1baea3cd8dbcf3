#include "platform/ResourceLimits.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int ChildReportedExitCode = 1;

}  // namespace

std::string ResourceLimitsText()
{
    std::string text;
    const auto add = [&text](int resource, const char* name, rlim_t unit, const char* unitName, bool always) {
        rlimit limit{};
        if (::getrlimit(resource, &limit) != 0 || (limit.rlim_cur == RLIM_INFINITY && !always))
            return;
        text += text.empty() ? "" : ", ";
        text += name;
        text += limit.rlim_cur == RLIM_INFINITY ? std::string(" unlimited")
                                                 : " " + std::to_string(limit.rlim_cur / unit) + unitName;
    };
    add(RLIMIT_AS, "address space", 1024, " kB", false);
    add(RLIMIT_DATA, "data", 1024, " kB", false);
    add(RLIMIT_NOFILE, "open files", 1, "", true);
    return text;
}

IsolatedEnd RunIsolated(const std::function<void()>& work)
{
    int message[2];
    if (::pipe2(message, O_CLOEXEC) != 0)
        return {false, std::string("no pipe for it: ") + std::strerror(errno) + " (limits: " + ResourceLimitsText() +
                           ")"};
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(message[0]);
        ::close(message[1]);
        return {false, std::string("no process could be started for it: ") + std::strerror(error) + " (limits: " +
                           ResourceLimitsText() + ")"};
    }
    if (child == 0) {
        ::close(message[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(ChildReportedExitCode);
        for (int signalNumber : {SIGINT, SIGTERM, SIGHUP})
            std::signal(signalNumber, SIG_IGN);
        std::string problem;
        try {
            work();
            ::_exit(0);
        } catch (const std::bad_alloc&) {
            problem = "not enough memory (limits: " + ResourceLimitsText() + ")";
        } catch (const std::exception& error) {
            problem = error.what();
        }
        for (std::size_t written = 0; written < problem.size();) {
            const ssize_t count = ::write(message[1], problem.data() + written, problem.size() - written);
            if (count <= 0)
                break;
            written += static_cast<std::size_t>(count);
        }
        ::_exit(ChildReportedExitCode);
    }
    ::close(message[1]);
    std::string problem;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(message[0], buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        problem.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(message[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return {false, std::string("its process was lost: ") + std::strerror(errno)};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {true, ""};
    if (WIFEXITED(status) && WEXITSTATUS(status) == ChildReportedExitCode && !problem.empty())
        return {false, problem};
    const std::string end = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status)) + " (" +
                                                      strsignal(WTERMSIG(status)) + ")"
                                                : "exit code " + std::to_string(WEXITSTATUS(status));
    return {false, "it ended with " + end +
                       ", as it does when memory or open files run short (limits: " + ResourceLimitsText() + ")"};
}
