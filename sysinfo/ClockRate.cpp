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

// Spins on the counter, never sleeping, until it reaches `until`.
void SpinUntil(int64_t until)
{
    while (ReadCounter() < until) {
    }
}

// The counter and the time-stamp counter read at one moment: the ticks are
// read between two counter readings, again until no preemption fell between
// them, so that a loaded machine cannot skew the rate by a descheduled
// time slice.
struct PairedReading {
    int64_t Count;
    uint64_t Ticks;
};

PairedReading ReadPaired(int64_t frequency)
{
    const int64_t tight = frequency / 100000 + 1;  // ten microseconds
    PairedReading best{};
    int64_t bestGap = -1;
    for (int attempt = 0; attempt < 1000 && (bestGap < 0 || bestGap > tight); ++attempt) {
        const int64_t before = ReadCounter();
        const uint64_t ticks = __rdtsc();
        const int64_t after = ReadCounter();
        if (bestGap < 0 || after - before < bestGap) {
            bestGap = after - before;
            best = {before + bestGap / 2, ticks};
        }
    }
    return best;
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
    const PairedReading start = ReadPaired(frequency);
    SpinUntil(start.Count + frequency / 4);
    const PairedReading end = ReadPaired(frequency);

    // The product is taken in floating point: with a nanosecond counter a
    // 64-bit integer product overflows once a few seconds of ticks pass,
    // which a stopped or descheduled process can see.
    MeasuredHz = static_cast<double>(end.Ticks - start.Ticks) * static_cast<double>(frequency) /
                 static_cast<double>(end.Count - start.Count);
    Measured = true;
    return MeasuredHz;
}
