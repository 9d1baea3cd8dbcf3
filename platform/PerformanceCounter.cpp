/*
 * Reads CLOCK_MONOTONIC_RAW, which clock adjustments do not slew.
 */
#include "platform/PerformanceCounter.h"

#include <time.h>

bool QueryPerformanceFrequency(int64_t& frequency)
{
    timespec resolution{};
    if (clock_getres(CLOCK_MONOTONIC_RAW, &resolution) != 0)
        return false;
    // The resolution is asked for only to learn whether the clock works; its value is not used.
    frequency = 1000000000;
    return true;
}

bool QueryPerformanceCounter(int64_t& count)
{
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC_RAW, &now) != 0)
        return false;
    count = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    return true;
}
