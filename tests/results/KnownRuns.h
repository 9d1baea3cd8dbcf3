#pragma once

#include "benchmark/BenchmarkSettings.h"
#include "results/MeasurementRecord.h"
#include "tests/benchmark/TestCounter.h"

#include <array>
#include <cstdint>
#include <vector>

// Benchmarks whose timed runs last what the test says: the counter hands
// out start and end readings so that run r of sub-benchmark s takes
// KnownRunTimes[s][r] ticks, one repetition per run.
inline constexpr int64_t Second = 1'000'000'000;
inline const std::array<std::array<int64_t, 5>, 3> KnownRunTimes = {{
    {5 * Second, 4 * Second, 6 * Second, 9 * Second / 2, 11 * Second / 2},
    {2 * Second, 2 * Second, 3 * Second, 2 * Second, 1 * Second},
    {7 * Second, 8 * Second, 7 * Second, 9 * Second, 10 * Second},
}};
// The kept (fastest) runs scaled: 4 s x 258, 1 s x 325, 7 s x 255.
inline constexpr uint32_t KnownScaledTimes[3] = {1032, 325, 1785};

// Readings for `benchmarks` Benchmark commands in a row.
inline std::vector<int64_t> KnownRunReadings(int benchmarks)
{
    std::vector<int64_t> readings;
    int64_t now = 1000;
    for (int b = 0; b < benchmarks; ++b)
        for (const auto& runs : KnownRunTimes)
            for (const int64_t run : runs) {
                readings.push_back(now);
                now += run;
                readings.push_back(now);
                now += 17;
            }
    return readings;
}

// The thread's processor time in each timed run: 3/4 s, whatever the run's
// length, so that processor time and elapsed time tell apart in a file.
inline constexpr int64_t KnownThreadCpuPerRun = 3 * Second / 4;

inline void ReadKnownRunState(RunState& state, const RunState* before)
{
    state = {};
    state.ThreadCpuNanoseconds = before ? before->ThreadCpuNanoseconds + KnownThreadCpuPerRun : 5 * Second;
}

class ScopedKnownRuns {
public:
    explicit ScopedKnownRuns(int benchmarks)
    {
        TestCounter = {};
        TestCounter.Counts = KnownRunReadings(benchmarks);
    }
    ~ScopedKnownRuns() { TestCounter = {}; }

private:
    ScopedBenchmarkSettings Settings{
        {.ReadCounter = &ReadTestCounter,
         .FixedTableRepetitions = 1,
         .RandomTableRepetitions = 1,
         .ReadState = &ReadKnownRunState}};
};

// A record as a benchmark with the known runs would leave it.
inline MeasurementRecord KnownBenchmarkRecord(const std::string& candidate, const std::string& digit,
                                              double factor = 1.0)
{
    std::array<SubBenchmarkMeasurement, SubBenchmarksPerBenchmark> subs{};
    for (int s = 0; s < SubBenchmarksPerBenchmark; ++s) {
        for (int r = 0; r < 5; ++r)
            subs[s].Runs.RunTimes[r] = static_cast<int64_t>(static_cast<double>(KnownRunTimes[s][r]) * factor);
        subs[s].Runs.KeptCount = subs[s].Runs.RunTimes[0];
        subs[s].CallsPerRun = 1000 + s;
        subs[s].ScaledTime = static_cast<uint32_t>(KnownScaledTimes[s] * factor);
    }
    return BenchmarkRecord(candidate, digit, 1798000000, Second, subs);
}

// The record made again from its measurements, as the runner would have
// made it from runs that a test has changed since.
inline MeasurementRecord RemadeBenchmarkRecord(const MeasurementRecord& record)
{
    return BenchmarkRecord(record.Candidate, record.Digit, record.Moment, record.CounterFrequency,
                           record.SubBenchmarks);
}
