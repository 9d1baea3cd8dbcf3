#include "platform/WorkerPool.h"

#include "platform/Exceptions.h"
#include "platform/Processors.h"

#include <algorithm>
#include <chrono>

#include <sched.h>

uint32_t UsableWorkerCount()
{
    // Sized for any processor number the kernel may report.
    constexpr int maxProcessors = 8192;
    cpu_set_t* set = CPU_ALLOC(maxProcessors);
    if (!set)
        return 1;
    const std::size_t size = CPU_ALLOC_SIZE(maxProcessors);
    CPU_ZERO_S(size, set);
    const int allowed = sched_getaffinity(0, size, set) == 0 ? CPU_COUNT_S(size, set) : 0;
    CPU_FREE(set);
    return std::max<uint32_t>(1, std::min<uint32_t>(static_cast<uint32_t>(std::max(allowed, 0)),
                                                    OnlineProcessorCount()));
}

WorkerGroup::WorkerGroup(uint32_t workers, std::function<void(uint32_t worker)> work)
{
    const uint32_t wanted = std::max<uint32_t>(1, std::min(workers, UsableWorkerCount()));
    const auto shared = std::make_shared<std::function<void(uint32_t)>>(std::move(work));
    const auto guarded = [shared](uint32_t worker) {
        try {
            (*shared)(worker);
        } catch (...) {
            // See the header: the work keeps its own findings.
        }
    };
    // A processor that the process may not use refuses its worker; the next
    // online processor is tried instead.
    const uint32_t online = OnlineProcessorCount();
    for (uint32_t processor = 0; processor < online && Started < wanted; ++processor) {
        try {
            Threads.push_back(std::make_unique<BoundThread>(processor, [guarded, worker = Started] { guarded(worker); }));
            ++Started;
        } catch (const EOSError&) {
        }
    }
    if (Started == 0) {
        Started = 1;
        guarded(0);
    }
}

WorkerGroup::~WorkerGroup()
{
    try {
        Wait();
    } catch (const EOSError&) {
        // A thread that cannot be joined is left to end by itself.
    }
}

void WorkerGroup::Wait()
{
    // The works end by themselves; the deadline only keeps the wait finite.
    const auto farAway = std::chrono::steady_clock::now() + std::chrono::hours(24 * 365);
    for (const std::unique_ptr<BoundThread>& thread : Threads)
        thread->JoinBefore(farAway);
    Threads.clear();
}

void RunOnWorkers(uint32_t workers, const std::function<void(uint32_t worker)>& work)
{
    WorkerGroup group(workers, work);
}
