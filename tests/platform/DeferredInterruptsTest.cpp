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

}  // namespace
