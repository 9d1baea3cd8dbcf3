#include "platform/WorkerPool.h"

#include "platform/Exceptions.h"
#include "platform/Processors.h"

#include <algorithm>
#include <chrono>
#include <vector>

uint32_t UsableWorkerCount()
{
    return std::max<uint32_t>(1, static_cast<uint32_t>(UsableProcessors().size()));
}

WorkerGroup::WorkerGroup(uint32_t workers, std::function<void(uint32_t worker)> work)
{
    const std::vector<uint32_t> usable = UsableProcessors();
    const uint32_t wanted = std::max<uint32_t>(1, std::min(workers, static_cast<uint32_t>(usable.size())));
    const auto shared = std::make_shared<std::function<void(uint32_t)>>(std::move(work));
    const auto guarded = [shared](uint32_t worker) {
        try {
            (*shared)(worker);
        } catch (...) {
            // See the header: the work keeps its own findings.
        }
    };
    // A processor whose thread cannot be started is passed over for the next.
    for (const uint32_t processor : usable) {
        if (Started == wanted)
            break;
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
