#pragma once

#include "results/MeasurementRecord.h"

#include <array>
#include <cstdint>
#include <functional>

// The three sub-benchmarks of the current candidate in a child process with
// a time limit (scaled, once per run of the tool, from the reference's own
// time), so that a loaded candidate that hangs or ends its process costs a
// failure, never the tool. The child starts from this process's
// pseudo-random state, and a child that ran hands its final state back.
struct LoadedBenchmark {
    std::array<SubBenchmarkMeasurement, SubBenchmarksPerBenchmark> Measured{};
    FailureReason Reason;  // empty when all three ended
};

LoadedBenchmark BenchmarkInChildProcess(int64_t counterFrequency, const std::function<void()>& whileWaiting);
