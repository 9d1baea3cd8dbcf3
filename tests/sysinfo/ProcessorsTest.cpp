#include "platform/Exceptions.h"
#include "platform/Processors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <future>

namespace {

TEST(BoundThread, AProcessorThatIsNotOnlineRaisesTheSystemError)
{
    try {
        BoundThread worker(OnlineProcessorCount(), [] {});
        FAIL() << "a worker started on a processor that is not there";
    } catch (const EOSError& error) {
        EXPECT_EQ(error.ErrorCode, EINVAL);
        EXPECT_NE(error.Message().find(std::strerror(EINVAL)), std::string::npos) << error.Message();
    }
}

TEST(BoundThread, RunsItsWorkAndIsJoined)
{
    for (uint32_t processor = 0; processor < OnlineProcessorCount(); ++processor) {
        bool ran = false;
        BoundThread worker(processor, [&ran] { ran = true; });
        worker.JoinBefore(std::chrono::steady_clock::now() + std::chrono::seconds(60));
        EXPECT_TRUE(ran) << processor;
    }
}

TEST(BoundThread, AWorkerStillRunningAtTheDeadlineRaisesATimeOut)
{
    // The worker cannot end before the test lets it; its work keeps the
    // promise alive after the handle has been closed.
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> done = finished->get_future();
    {
        BoundThread worker(0, [released, finished] {
            released.wait();
            finished->set_value();
        });
        try {
            worker.JoinBefore(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
            FAIL() << "the join returned while the worker was still waiting";
        } catch (const EOSError& error) {
            EXPECT_EQ(error.ErrorCode, ETIMEDOUT);
        }
    }
    release->set_value();
    EXPECT_EQ(done.wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

}  // namespace
