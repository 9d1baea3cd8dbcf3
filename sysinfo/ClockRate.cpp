// The time-stamp counter and its rate.
#include "sysinfo/SystemInfoUnit.h"

#include "platform/Exceptions.h"
#include "platform/PerformanceCounter.h"

#include <cerrno>
#include <x86intrin.h>

namespace {

double MeasuredHz = 0;
bool Measured = false;

int64_t ReadCounter()
{
    int64_t count = 0;
    if (!QueryPerformanceCounter(count))
        throw EOSError::FromErrorCode(errno);
    return count;
}

// Spins on the counter, never sleeping, until it reaches `until`; returns
// the reading that did.
int64_t SpinUntil(int64_t until)
{
    int64_t now = ReadCounter();
    while (now < until)
        now = ReadCounter();
    return now;
}

}  // namespace

uint64_t ReadTimeStampCounter()
{
    return __rdtsc();
}

double MeasureCpuHz()
{
    if (Measured)
        return MeasuredHz;
    int64_t frequency = 0;
    if (!QueryPerformanceFrequency(frequency))
        throw EOSError::FromErrorCode(errno);

    // Half a second of spinning lets the processor settle at its working
    // clock before the quarter second that is measured.
    SpinUntil(ReadCounter() + frequency / 2);
    const int64_t start = ReadCounter();
    const uint64_t ticksBefore = ReadTimeStampCounter();
    const int64_t end = SpinUntil(start + frequency / 4);
    const uint64_t ticksAfter = ReadTimeStampCounter();

    // The product is taken in floating point: with a nanosecond counter a
    // 64-bit integer product overflows once a few seconds of ticks pass,
    // which a stopped or descheduled process can see.
    MeasuredHz = static_cast<double>(ticksAfter - ticksBefore) * static_cast<double>(frequency) /
                 static_cast<double>(end - start);
    Measured = true;
    return MeasuredHz;
}
