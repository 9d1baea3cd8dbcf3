#pragma once

#include "benchmark/ProcessorTimes.h"
#include "benchmark/TimedRuns.h"
#include "platform/HardwareCounters.h"

#include <array>
#include <cstdint>
#include <string>

// What happened to the benchmark thread during one timed run, as the
// kernel and the processor tell it. The readings are taken just outside the
// run's two counter reads, so they add nothing to the time measured.
//
// A run is disturbed when any of these holds:
//   - the thread was switched out involuntarily, and for more than 1 % of
//     the run: something else ran on its processor while the clock went
//     on. The time away is the run's clock time less the processor time the
//     thread had; the kernel's own short work (a few microseconds now and
//     then, which a run of seconds meets many times) stays below that.
//     Where the thread's processor time is not known, any involuntary
//     switch counts;
//   - it ended on another processor than it started on (a migration, with
//     cold caches behind it);
//   - hard and soft interrupts and the steal time of a virtual machine's
//     host took more than 5 % of its processor's time during the run
//     (the kernel counts these in ticks of 10 ms, so runs shorter than
//     about 0.2 s only show large shares);
//   - the time-stamp counter ran more than 1 % faster or slower against the
//     clock than in the median run of the same sub-benchmark: the
//     processor's clock changed. Processors whose counter keeps one rate
//     whatever their clock (most since about 2008) never show this.
// A reading the system does not give (-1, or a zero counter) decides nothing.
inline constexpr int64_t MaxInvoluntarySwitches = 0;
inline constexpr double MaxTimeAwayShare = 0.01;
inline constexpr double MaxInterruptAndStealShare = 0.05;
inline constexpr double MaxClockRateDeviation = 0.01;

// A snapshot on one side of a run.
struct RunState {
    int64_t InvoluntarySwitches = -1;
    int32_t Processor = -1;
    ProcessorTimes Times;  // of the processor the run started on
    uint64_t TimeStampCounter = 0;
    int64_t ThreadCpuNanoseconds = -1;
    bool HardwareCounted = false;  // the processor's own counters, where the kernel grants them
    HardwareCounts Hardware;
};

// Reads the snapshot before a run (`before` null) or after the run that
// `before` opened, whose processor's times it then reads again.
using RunStateReader = void (*)(RunState& state, const RunState* before);
void ReadRunState(RunState& state, const RunState* before);

RunReadings ReadingsBetween(const RunState& before, const RunState& after, int64_t elapsedCount);

// What disturbed a run, one bit each; 0 for a clean run.
enum DisturbanceReason : uint32_t {
    DisturbedBySwitches = 1u << 0,
    DisturbedByMigration = 1u << 1,
    DisturbedByInterruptsOrSteal = 1u << 2,
    DisturbedByClockChange = 1u << 3,
};

// Time-stamp ticks per counted nanosecond; 0 when a reading is missing.
double ClockRateOf(const RunReadings& run);

// The share of the run's processor time that interrupts and steal took
// (0 when unknown), and how far the run's clock rate was off the reference
// (0.02: 2 % faster; 0 when either is unknown).
double InterruptAndStealShare(const RunReadings& run);
double ClockRateDeviation(const RunReadings& run, double referenceRate);

// The share of the run's clock time that the thread was not running (0
// when unknown).
double TimeAwayShare(const RunReadings& run);

// The reasons for which a run counts as disturbed; `referenceRate` is the
// ticks per nanosecond it is held against (0: none).
uint32_t JudgeRun(const RunReadings& run, double referenceRate);

// "2 involuntary context switches, a move from processor 3 to 7": what the
// reasons' readings say, in the order of the reasons above.
std::string DescribeDisturbance(uint32_t reasons, const RunReadings& run, double referenceRate);
