#include "platform/Exceptions.h"
#include "platform/Processors.h"
#include "sysinfo/SystemInfoUnit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <optional>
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

// Under a narrowed affinity (the first processor this test may use, and
// the last one) only the allowed processor is usable, a worker runs there,
// the others are refused, and the sibling test and the texts' counts go on
// as before: they count what the system has, and the identifiers of the
// processors the process may not use are still theirs.
TEST(BoundThread, ARestrictedProcessWorksOnTheProcessorsItMayUse)
{
    const uint32_t online = OnlineProcessorCount();
    const std::vector<uint32_t> usable = UsableProcessors();
    if (usable.size() < 2)
        GTEST_SKIP() << "a restriction needs two usable processors at least";
    const std::vector<std::optional<uint32_t>> unrestrictedIds = ReadInitialApicIds(online);
    const bool unrestrictedSiblings = SiblingThreadsActive({online, 2, 1});
    for (uint32_t allowed : {usable.front(), usable.back()}) {
        SCOPED_TRACE(allowed);
        const uint32_t other = allowed == usable.front() ? usable.back() : usable.front();
        EXPECT_EXIT(
            {
                if (!RestrictTo(allowed) || UsableProcessors() != std::vector<uint32_t>{allowed})
                    std::_Exit(1);
                bool ran = false;
                BoundThread worker(allowed, [&ran] { ran = true; });
                worker.JoinBefore(std::chrono::steady_clock::now() + std::chrono::seconds(60));
                try {
                    BoundThread refused(other, [] {});
                    std::_Exit(2);
                } catch (const EOSError& error) {
                    if (error.ErrorCode != EINVAL)
                        std::_Exit(3);
                }
                if (ReadInitialApicIds(online) != unrestrictedIds ||
                    SiblingThreadsActive({online, 2, 1}) != unrestrictedSiblings)
                    std::_Exit(4);
                std::_Exit(ran && OnlineProcessorCount() == online ? 0 : 5);
            },
            testing::ExitedWithCode(0), "");
    }
}

TEST(BoundThread, RunsItsWorkAndIsJoined)
{
    for (uint32_t processor : UsableProcessors()) {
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
        BoundThread worker(UsableProcessors().front(), [released, finished] {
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
