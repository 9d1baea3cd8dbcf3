/*
 * Wraps Linux calls about the calling thread, and the reading of a whole file, so that a failure
 * comes back as -1 or nullopt.
 */
#include "platform/KernelCounters.h"

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

int64_t ThreadInvoluntaryContextSwitches()
{
    rusage usage{};
    if (getrusage(RUSAGE_THREAD, &usage) != 0)
        return -1;
    return static_cast<int64_t>(usage.ru_nivcsw);
}

int64_t ThreadCpuNanoseconds()
{
    timespec time{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time) != 0)
        return -1;
    // 2 s and 5 ns give 2,000,000,005; the cast comes first so that the product is formed in 64
    // bits.
    return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

int32_t CurrentProcessorNumber()
{
    return static_cast<int32_t>(sched_getcpu());
}

std::optional<int> ThreadNiceValue()
{
    // With a thread id, PRIO_PROCESS names that one thread on Linux.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    // -1 is also a valid nice value; only errno, cleared before the call, tells it from a failure.
    if (nice == -1 && errno != 0)
        return std::nullopt;
    return nice;
}

std::optional<std::string> ReadSystemFile(const std::string& path)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    // Files under /proc commonly report a size of 0, so reading goes on until read returns 0.
    for (;;) {
        const ssize_t got = read(file, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // Text read before the failure is dropped, never returned in part.
        if (got < 0) {
            close(file);
            return std::nullopt;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(file);
    return text;
}
