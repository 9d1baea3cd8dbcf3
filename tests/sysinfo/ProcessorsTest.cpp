#include "platform/Exceptions.h"
#include "platform/Processors.h"
#include "sysinfo/SystemInfoUnit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <sched.h>
#include <unistd.h>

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

// Narrows the calling process to the one processor, as `taskset -c` does.
bool RestrictTo(uint32_t processor)
{
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(processor, &only);
    return ::sched_setaffinity(0, sizeof only, &only) == 0;
}

// Under a narrowed affinity (processor 0, and the last one, which is not
// processor 0) only the allowed processor is usable, a worker runs there,
// the others are refused, and the sibling test and the texts' counts go on
// as before: they count what the system has.
TEST(BoundThread, ARestrictedProcessWorksOnTheProcessorsItMayUse)
{
    const uint32_t online = OnlineProcessorCount();
    if (online < 2)
        GTEST_SKIP() << "a restriction needs two processors at least";
    for (uint32_t allowed : {0u, online - 1}) {
        SCOPED_TRACE(allowed);
        EXPECT_EXIT(
            {
                if (!RestrictTo(allowed) || UsableProcessors() != std::vector<uint32_t>{allowed})
                    std::_Exit(1);
                bool ran = false;
                BoundThread worker(allowed, [&ran] { ran = true; });
                worker.JoinBefore(std::chrono::steady_clock::now() + std::chrono::seconds(60));
                try {
                    BoundThread refused(allowed == 0 ? 1 : 0, [] {});
                    std::_Exit(2);
                } catch (const EOSError& error) {
                    if (error.ErrorCode != EINVAL)
                        std::_Exit(3);
                }
                const std::vector<uint32_t> ids = ReadInitialApicIds(online);
                SiblingThreadsActive({online, 2, 1});
                std::_Exit(ran && ids.size() == online && OnlineProcessorCount() == online ? 0 : 4);
            },
            testing::ExitedWithCode(0), "");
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
