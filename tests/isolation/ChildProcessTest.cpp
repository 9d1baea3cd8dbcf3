// Work in a child process: how each way of ending comes back, the time
// limit and its seam, and the parent's waiting callback.
#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

TEST(ChildProcessTest, EachWayOfEndingIsToldApart)
{
    // The work is held as a plain function pointer, so these lambdas cannot capture anything.
    const struct {
        const char* Name;
        void (*Work)();
        ChildEnd End;
        int Code;
        std::string Said;
    } cases[] = {
        {"returns", [] { SendToParent("abc", 3); }, ChildEnd::Finished, 0, ""},
        {"_exit(3)", [] { ::_exit(3); }, ChildEnd::Exited, 3, "ended its process with exit code 3"},
        {"exit(0)", [] { std::exit(0); }, ChildEnd::Exited, 0, "ended its process with exit code 0"},
        {"killed", [] { ::raise(SIGKILL); }, ChildEnd::Signalled, SIGKILL, "ended its process with signal 9, Killed"},
        {"hangs", [] { for (;;) ::pause(); }, ChildEnd::TimedOut, 0, "did not return within 0.25 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Short only where the child is to run out of time: a loaded machine
        // may take a while to start the others.
        const double limit = c.End == ChildEnd::TimedOut ? 0.25 : 60;
        const ChildOutcome outcome = RunInChildProcess(c.Work, limit);
        EXPECT_EQ(outcome.End, c.End);
        // What the code means depends on the end: an exit status for Exited, a signal number for
        // Signalled, otherwise 0. Calling exit(0) counts as Exited with code 0, not as Finished,
        // which takes a return from the work.
        EXPECT_EQ(outcome.Code, c.Code);
        EXPECT_EQ(DescribeChildEnd(outcome, limit), c.Said);
        EXPECT_EQ(outcome.Result, c.End == ChildEnd::Finished ? "abc" : "");
    }
}

TEST(ChildProcessTest, LastWordsComeBackWhenTheChildEndsEarly)
{
    // The handler is installed inside the child and turns the reason into one letter. What it
    // sends arrives as LastWords, apart from Result, although both go through SendToParent.
    const auto work = [] {
        SetLastWords([](LastWordsReason reason) {
            const char said = reason == LastWordsReason::Abort ? 'A' : reason == LastWordsReason::Exit ? 'E' : 'T';
            SendToParent(&said, 1);
        });
        std::abort();
    };
    const ChildOutcome outcome = RunInChildProcess(work, 5);
    EXPECT_EQ(outcome.End, ChildEnd::Signalled);
    EXPECT_EQ(outcome.Code, SIGABRT);
    EXPECT_EQ(outcome.LastWords, "A");
    EXPECT_EQ(outcome.Result, "");
}

TEST(ChildProcessTest, TheParentKeepsCallingWhileItWaits)
{
    int calls = 0;
    const ChildOutcome outcome = RunInChildProcess(
        [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }, 30, [&] { ++calls; });
    EXPECT_EQ(outcome.End, ChildEnd::Finished);
    // Only a lower bound is checked, as the number of calls during the 300 ms sleep depends on
    // timing.
    EXPECT_GE(calls, 1);
}

TEST(ChildProcessTest, TimeLimitIsScaledFromTheReferenceOrSetByTheEnvironment)
{
    ::unsetenv("STRLCOMP_TIME_LIMIT");
    EXPECT_FALSE(ChildTimeLimitIsSet());
    EXPECT_EQ(ChildTimeLimit(0.01), 10.0);
    // A reference time of 0.01 gives 10.0 and one of 1.01 gives 21.0, so the limit grows with the
    // reference.
    EXPECT_EQ(ChildTimeLimit(1.01), 21.0);
    ::setenv("STRLCOMP_TIME_LIMIT", "0.25", 1);
    EXPECT_TRUE(ChildTimeLimitIsSet());
    // A valid setting replaces the scaled limit outright, even with a shorter one.
    EXPECT_EQ(ChildTimeLimit(0.5), 0.25);
    // Empty, non-numeric, negative, zero and infinite settings are ignored, and the scaled limit
    // of 10.0 applies again.
    for (const char* refused : {"", "ten", "-1", "0", "inf"}) {
        ::setenv("STRLCOMP_TIME_LIMIT", refused, 1);
        EXPECT_EQ(ChildTimeLimit(0.01), 10.0) << refused;
    }
    ::unsetenv("STRLCOMP_TIME_LIMIT");
}

}  // namespace
