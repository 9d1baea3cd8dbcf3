#include "platform/DeferredInterrupts.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

TEST(DeferredInterrupts, AnInterruptWaitsForTheEndAndThenEndsTheProcessAsBefore)
{
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        EXPECT_EXIT(
            {
                {
                    const DeferredInterrupts held;
                    ::raise(signalNumber);
                    ::write(STDERR_FILENO, "still running", 13);
                }
                std::_Exit(0);
            },
            testing::KilledBySignal(signalNumber), "still running");
    }
}

TEST(DeferredInterrupts, AnIgnoredInterruptStaysIgnoredAndAHandlerIsGivenBack)
{
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);
            {
                const DeferredInterrupts held;
                ::raise(SIGHUP);
            }
            struct sigaction after {};
            ::sigaction(SIGINT, nullptr, &after);
            std::_Exit(after.sa_handler == SIG_DFL ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// An inner scope (a file written while a run holds its interrupts) keeps
// what came before it, and only the outer end raises it; one taken is the
// caller's and ends nothing.
TEST(DeferredInterrupts, AnInnerScopeKeepsTheOuterOnesInterruptAndATakenOneEndsNothing)
{
    EXPECT_EXIT(
        {
            {
                const DeferredInterrupts outer;
                ::raise(SIGTERM);
                { const DeferredInterrupts inner; }
                ::write(STDERR_FILENO, "after the inner scope", 21);
            }
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGTERM), "after the inner scope");
    EXPECT_EXIT(
        {
            {
                const DeferredInterrupts outer;
                { const DeferredInterrupts inner; ::raise(SIGHUP); }
                if (DeferredInterrupts::Take() != SIGHUP)
                    std::_Exit(1);
            }
            std::_Exit(5);
        },
        testing::ExitedWithCode(5), "");
}

}  // namespace
