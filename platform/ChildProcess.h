#pragma once

#include "platform/Exceptions.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <string>

// Work that may never come back, or may end the process it runs in (the
// user's own code), runs in a child process of the tool, so that the tool
// itself survives it and can say what happened.
//
// The child is made by fork: it starts with a copy of everything this
// process holds at that moment (memory, loaded libraries, the state of the
// pseudo-random source), but of its threads only the calling one. Threads
// of a toolkit or a worker pool may hold locks at that moment, so the work
// in the child must keep to its own code, the C library's allocator (which
// the C library keeps usable across fork), new threads of its own and
// SendToParent; it must never call into the window's toolkit or buffered
// output. Starting the tool again in a hidden mode would avoid the question,
// but the child would then have to rebuild the candidate from its library
// and repeat the whole start-up for every run, and what it checks would no
// longer be the very code the tool has loaded.

// How the child ended.
enum class ChildEnd {
    Finished,   // the work returned and the child ended normally
    Exited,     // it ended by exit() or _exit() before the work returned
    Signalled,  // a signal ended it (abort, a fault outside any guard, a kill)
    TimedOut,   // it did not finish within the time limit and was killed
};

struct ChildOutcome {
    ChildEnd End = ChildEnd::Finished;
    int Code = 0;            // the exit code (Exited) or the signal number (Signalled)
    std::string Result;      // the last message the work sent with SendToParent
    std::string LastWords;   // what the child said as it ended otherwise (see SetLastWords)
};

// What an interrupt (Ctrl+C, a terminal that hangs up, a kill) does to the
// child: end it at once, whatever this process does with it; or nothing, so
// that this process alone decides and the child's work is not cut short.
enum class ChildInterrupts { EndIt, Ignored };

// A limit for work that is trusted to end by itself.
inline constexpr double NoTimeLimit = std::numeric_limits<double>::infinity();

// Why no child process could be started: its pipe or the process itself.
class EChildNotStarted : public EOSError {
public:
    enum class Missing { Pipe, Process };
    EChildNotStarted(Missing missing, int errorCode);
    Missing What;
};

// Runs work() in a child process and waits for it, at most `limitSeconds`
// (then the child is killed). While it waits, whileWaiting() is called about
// ten times a second (the window repaints there). The child ends with this
// process too, however this one ends, and dumps no core. Throws
// EChildNotStarted when no child process can be started.
ChildOutcome RunInChildProcess(const std::function<void()>& work, double limitSeconds,
                               const std::function<void()>& whileWaiting = {},
                               ChildInterrupts interrupts = ChildInterrupts::EndIt);

// In the child: hands `size` bytes to the parent, which keeps the last whole
// message as the Result. Safe in a signal handler.
void SendToParent(const void* data, std::size_t size);

// In the child: a function that says, with SendToParent, where the work was
// when the child is about to end otherwise than by returning: exit() on any
// thread, abort() or a fatal SIGABRT, or the time limit running out (then on
// a thread of its own, shortly before the parent kills the child). It runs
// in a signal handler or in exit(), so it keeps to what is safe there.
enum class LastWordsReason { Exit, Abort, TimeLimit };
using LastWordsFunction = void (*)(LastWordsReason reason);
void SetLastWords(LastWordsFunction function);

// What happened to a child that did not finish, in words: "did not return
// within 10 s", "called exit(0)", "ended by signal 6, Aborted".
std::string DescribeChildEnd(const ChildOutcome& outcome, double limitSeconds);

// The time limit for work that the reference comparison does in
// `referenceSeconds`: twenty times that in whole seconds, and never less
// than 10 s. The
// environment variable STRLCOMP_TIME_LIMIT (seconds, a fraction allowed)
// sets the limit itself, for tests that would rather not wait that long; a
// value that is no positive number is not taken.
double ChildTimeLimit(double referenceSeconds);

// True when STRLCOMP_TIME_LIMIT sets the limit, so that nothing needs to be
// timed to find it.
bool ChildTimeLimitIsSet();
