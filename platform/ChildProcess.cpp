#include "platform/ChildProcess.h"

#include "platform/Exceptions.h"
#include "platform/ShortNumberText.h"
#include "platform/SignalText.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The child's own watchdog says its last words when the limit runs out; the
// parent waits this much longer before it kills the child without them.
constexpr double KillGraceSeconds = 2.0;
constexpr double LeastTimeLimitSeconds = 10.0;
constexpr double ReferenceTimeFactor = 20.0;
constexpr auto WhileWaitingInterval = std::chrono::milliseconds(100);

// Every message on the pipe is a header and its bytes.
enum class FrameKind : uint32_t { Result = 1, LastWords = 2, TimeLimit = 3, Returned = 4 };
struct FrameHeader {
    FrameKind Kind;
    uint32_t Size;
};

// --- in the child ---

int ParentPipe = -1;
std::atomic_flag Sending = ATOMIC_FLAG_INIT;
std::atomic<LastWordsFunction> LastWords{nullptr};
// While the last words are said, what the child sends is last words.
std::atomic<bool> SayingLastWords{false};
double ChildLimitSeconds = 0;

void WriteAll(const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(ParentPipe, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

// One frame at a time: a second writer (last words while a result goes out)
// gives way rather than mixing its bytes into the other's.
void SendFrame(FrameKind kind, const void* data, std::size_t size)
{
    if (ParentPipe < 0 || Sending.test_and_set())
        return;
    const FrameHeader header{kind, static_cast<uint32_t>(size)};
    WriteAll(&header, sizeof header);
    WriteAll(data, size);
    Sending.clear();
}

void SayLastWords(LastWordsReason reason)
{
    const LastWordsFunction say = LastWords.load();
    if (!say)
        return;
    // Said once. Another thread that ends the process meanwhile (every
    // worker may abort at once) waits for the words to be said: the thread
    // that says them ends the process then.
    if (SayingLastWords.exchange(true))
        for (;;)
            ::pause();
    say(reason);
}

void OnAbort(int)
{
    SayLastWords(LastWordsReason::Abort);
    ::signal(SIGABRT, SIG_DFL);
    ::raise(SIGABRT);
}

void OnExit(int status, void*)
{
    SayLastWords(LastWordsReason::Exit);
    // Nothing else that exit() would run (the toolkit's own clean-up among
    // it) belongs to the child.
    ::_exit(status);
}

void* Watchdog(void*)
{
    timespec until{};
    ::clock_gettime(CLOCK_MONOTONIC, &until);
    const double whole = std::floor(ChildLimitSeconds);
    until.tv_sec += static_cast<time_t>(whole);
    until.tv_nsec += static_cast<long>((ChildLimitSeconds - whole) * 1e9);
    if (until.tv_nsec >= 1000000000L) {
        until.tv_sec += 1;
        until.tv_nsec -= 1000000000L;
    }
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
    SendFrame(FrameKind::TimeLimit, nullptr, 0);
    SayLastWords(LastWordsReason::TimeLimit);
    ::_exit(0);
}

void EndOnInterrupts()
{
    sigset_t interrupts;
    sigemptyset(&interrupts);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
        ::signal(signalNumber, SIG_DFL);
        sigaddset(&interrupts, signalNumber);
    }
    ::pthread_sigmask(SIG_UNBLOCK, &interrupts, nullptr);
}

void IgnoreInterrupts()
{
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        ::signal(signalNumber, SIG_IGN);
}

void PrepareChild(pid_t parent, int pipe, double limitSeconds, ChildInterrupts interrupts)
{
    ParentPipe = pipe;
    ChildLimitSeconds = limitSeconds;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(1);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (interrupts == ChildInterrupts::EndIt)
        EndOnInterrupts();
    else
        IgnoreInterrupts();
    ::signal(SIGABRT, OnAbort);
    ::on_exit(OnExit, nullptr);
    if (limitSeconds == NoTimeLimit)
        return;

    // The watchdog takes no signal meant for the process.
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_t watchdog;
    if (::pthread_create(&watchdog, nullptr, Watchdog, nullptr) == 0)
        ::pthread_detach(watchdog);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// --- in the parent ---

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Frames {
    std::string Result;
    std::string LastWords;
    bool TimeLimit = false;
    bool Returned = false;
};

Frames ReadFrames(const std::string& bytes)
{
    Frames frames;
    std::size_t at = 0;
    while (bytes.size() - at >= sizeof(FrameHeader)) {
        FrameHeader header;
        std::memcpy(&header, bytes.data() + at, sizeof header);
        at += sizeof header;
        if (bytes.size() - at < header.Size)
            break;  // cut short by the child's end
        const std::string body = bytes.substr(at, header.Size);
        at += header.Size;
        switch (header.Kind) {
        case FrameKind::Result: frames.Result = body; break;
        case FrameKind::LastWords: frames.LastWords = body; break;
        case FrameKind::TimeLimit: frames.TimeLimit = true; break;
        case FrameKind::Returned: frames.Returned = true; break;
        }
    }
    return frames;
}

// Reads what the child sends until it closes the pipe or the time is up;
// false when the time ran out first.
bool ReadUntilClosed(int pipe, Clock::time_point start, double limitSeconds,
                     const std::function<void()>& whileWaiting, std::string& bytes)
{
    Clock::time_point lastCall = Clock::now();
    char buffer[16 * 1024];
    for (;;) {
        const double left = limitSeconds - SecondsSince(start);
        if (left <= 0)
            return false;
        pollfd entry{pipe, POLLIN, 0};
        const int wait = static_cast<int>(std::min(std::ceil(left * 1000), 100.0));
        const int ready = ::poll(&entry, 1, wait);
        if (ready > 0) {
            const ssize_t got = ::read(pipe, buffer, sizeof buffer);
            if (got > 0)
                bytes.append(buffer, static_cast<std::size_t>(got));
            else if (got == 0 || (errno != EINTR && errno != EAGAIN))
                return true;
        } else if (ready < 0 && errno != EINTR) {
            return true;
        }
        if (whileWaiting && Clock::now() - lastCall >= WhileWaitingInterval) {
            whileWaiting();
            lastCall = Clock::now();
        }
    }
}

// Waits for the child's end; kills it when it lingers past the time.
int WaitForEnd(pid_t child, Clock::time_point start, double limitSeconds, bool& killed)
{
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, killed ? 0 : WNOHANG);
        if (ended == child)
            return status;
        if (ended < 0 && errno != EINTR)
            return status;
        if (!killed && SecondsSince(start) >= limitSeconds) {
            ::kill(child, SIGKILL);
            killed = true;
        } else if (!killed) {
            const timespec pause{0, 2000000};
            ::nanosleep(&pause, nullptr);
        }
    }
}

// A limit that is no positive number of seconds is not taken.
std::optional<double> LimitFromEnvironment()
{
    const char* text = std::getenv("STRLCOMP_TIME_LIMIT");
    if (!text)
        return std::nullopt;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(seconds) || seconds <= 0)
        return std::nullopt;
    return seconds;
}

}  // namespace

EChildNotStarted::EChildNotStarted(Missing missing, int errorCode)
    : EOSError(EOSError::FromErrorCode(errorCode)), What(missing)
{
}

ChildOutcome RunInChildProcess(const std::function<void()>& work, double limitSeconds,
                               const std::function<void()>& whileWaiting, ChildInterrupts interrupts)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        throw EChildNotStarted(EChildNotStarted::Missing::Pipe, errno);
    // Nothing buffered may come out twice, once from each process.
    std::fflush(nullptr);
    const pid_t parent = ::getpid();
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(pipe[0]);
        ::close(pipe[1]);
        throw EChildNotStarted(EChildNotStarted::Missing::Process, error);
    }
    if (child == 0) {
        ::close(pipe[0]);
        PrepareChild(parent, pipe[1], limitSeconds, interrupts);
        work();
        SendFrame(FrameKind::Returned, nullptr, 0);
        ::_exit(0);
    }
    ::close(pipe[1]);
    const double backstop = limitSeconds + KillGraceSeconds;
    std::string bytes;
    bool killed = !ReadUntilClosed(pipe[0], start, backstop, whileWaiting, bytes);
    ::close(pipe[0]);
    if (killed)
        ::kill(child, SIGKILL);
    const int status = WaitForEnd(child, start, backstop, killed);

    const Frames frames = ReadFrames(bytes);
    ChildOutcome outcome;
    outcome.Result = frames.Result;
    outcome.LastWords = frames.LastWords;
    if (killed || frames.TimeLimit) {
        outcome.End = ChildEnd::TimedOut;
    } else if (WIFSIGNALED(status)) {
        outcome.End = ChildEnd::Signalled;
        outcome.Code = WTERMSIG(status);
    } else if (WEXITSTATUS(status) != 0 || !frames.Returned) {
        outcome.End = ChildEnd::Exited;
        outcome.Code = WEXITSTATUS(status);
    }
    return outcome;
}

void SendToParent(const void* data, std::size_t size)
{
    SendFrame(SayingLastWords ? FrameKind::LastWords : FrameKind::Result, data, size);
}

void SetLastWords(LastWordsFunction function)
{
    LastWords = function;
}

std::string DescribeChildEnd(const ChildOutcome& outcome, double limitSeconds)
{
    switch (outcome.End) {
    case ChildEnd::Finished: return {};
    case ChildEnd::Exited: return "ended its process with exit code " + std::to_string(outcome.Code);
    case ChildEnd::Signalled: return "ended its process with " + SignalText(outcome.Code);
    case ChildEnd::TimedOut: return "did not return within " + ShortNumberText(limitSeconds) + " s";
    }
    return {};
}

double ChildTimeLimit(double referenceSeconds)
{
    return LimitFromEnvironment().value_or(
        std::max(LeastTimeLimitSeconds, std::ceil(ReferenceTimeFactor * referenceSeconds)));
}

bool ChildTimeLimitIsSet()
{
    return LimitFromEnvironment().has_value();
}
