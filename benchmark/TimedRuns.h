#pragma once

#include <array>
#include <cstdint>

// What the timed runs of a sub-benchmark leave behind, as plain values that
// records and their writers keep without knowing how they were measured.

// One run's readings: the differences of its two snapshots.
struct RunReadings {
    int64_t InvoluntarySwitches = -1;
    int32_t ProcessorBefore = -1;
    int32_t ProcessorAfter = -1;
    int64_t InterruptTicks = -1;
    int64_t StealTicks = -1;
    int64_t ProcessorTicks = -1;   // all of that processor's ticks over the run
    uint64_t TimeStampTicks = 0;   // 0 when the counter could not be read
    int64_t ElapsedCount = 0;      // the run's elapsed count (nanoseconds)
    int64_t ThreadCpuNanoseconds = -1;  // the processor time the thread had during the run
    int64_t HardwareCycles = -1;        // the processor's cycles and instructions in user space
    int64_t HardwareInstructions = -1;  // over the run, where its counters could be read
};

inline constexpr int TimedRunsPerSubBenchmark = 5;

// What the timed runs of one sub-benchmark leave behind.
struct TimedRuns {
    int64_t KeptCount;     // the smallest of the five elapsed counts
    std::array<int64_t, TimedRunsPerSubBenchmark> RunTimes;  // every run's elapsed count, in run order
    int32_t FirstResult;   // the first result holder: (p, q, first length) of the last group
    int32_t SecondResult;  // the second: (q, p, first length) of the last group
    std::array<RunReadings, TimedRunsPerSubBenchmark> Readings;  // what happened around each run, in run order
};
