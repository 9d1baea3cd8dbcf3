/*
 * Words the process's resource limits and runs work in a child process so that its failures come
 * back as text. RunIsolated hands the work to RunInChildProcess, where a caught exception becomes
 * a message sent to the parent. The parent then judges from how the child ended, and from what it
 * sent, whether the work was done.
 */
#include "platform/ResourceLimits.h"

#include "platform/ChildProcess.h"

#include <cstring>
#include <new>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int ChildReportedExitCode = 1;

}  // namespace

std::string ResourceLimitsText()
{
    std::string text;
    // Divides a limit by `unit`: 102400000 bytes over 1024 reads "address space 100000 kB". A
    // limit that getrlimit cannot read is left out, even with `always`.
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
    ChildOutcome outcome;
    try {
        outcome = RunInChildProcess(
            [&work] {
                std::string problem;
                try {
                    work();
                    return;
                } catch (const std::bad_alloc&) {
                    problem = "not enough memory (limits: " + ResourceLimitsText() + ")";
                } catch (const std::exception& error) {
                    problem = error.what();
                }
                // The message must go out before _exit, which ends the child without running the
                // exit handlers and static destructors it copied from the parent.
                SendToParent(problem.data(), problem.size());
                ::_exit(ChildReportedExitCode);
            },
            NoTimeLimit, {}, ChildInterrupts::Ignored);
    } catch (const EChildNotStarted& error) {
        const char* what = error.What == EChildNotStarted::Missing::Pipe ? "no pipe for it: "
                                                                         : "no process could be started for it: ";
        return {false, what + std::string(std::strerror(error.ErrorCode)) + " (limits: " + ResourceLimitsText() +
                           ")"};
    }
    // Work that itself exits with 0 counts as done.
    if (outcome.End == ChildEnd::Finished || (outcome.End == ChildEnd::Exited && outcome.Code == 0))
        return {true, ""};
    // Work may exit with 1 on its own, so the code counts as a reported problem only together with
    // a message.
    if (outcome.End == ChildEnd::Exited && outcome.Code == ChildReportedExitCode && !outcome.Result.empty())
        return {false, outcome.Result};
    const std::string end = outcome.End == ChildEnd::Signalled
                                ? "signal " + std::to_string(outcome.Code) + " (" + strsignal(outcome.Code) + ")"
                                : "exit code " + std::to_string(outcome.Code);
    return {false, "it ended with " + end +
                       ", as it does when memory or open files run short (limits: " + ResourceLimitsText() + ")"};
}
