/*
 * Limits a requested worker count to the usable ones: 16 asked, 8 usable gives 8.
 */
#include "app/MainUnitJobs.h"

#include "platform/WorkerPool.h"

#include <algorithm>

uint32_t ValidationWorkersChoice(std::optional<uint32_t> jobs)
{
    const uint32_t usable = UsableWorkerCount();
    return jobs ? std::min(*jobs, usable) : usable;
}
