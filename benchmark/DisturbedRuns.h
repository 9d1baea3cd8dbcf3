#pragma once

#include "benchmark/SubBenchmarkIds.h"
#include "benchmark/SubBenchmarks.h"

#include <array>
#include <cstdint>
#include <string>

// The judgement of the five timed runs of one sub-benchmark. The kept
// (fastest) run decides whether the benchmark's figure is disturbed; the
// others only say how restless the machine was.
struct SubBenchmarkDisturbance {
    std::array<uint32_t, TimedRunsPerSubBenchmark> Reasons{};  // per run, in run order
    int DisturbedRuns = 0;
    int KeptRun = 0;            // the first run whose count was kept
    double ReferenceRate = 0;   // the median run's time-stamp ticks per nanosecond
    uint32_t KeptReasons() const { return Reasons[static_cast<std::size_t>(KeptRun)]; }
};

SubBenchmarkDisturbance JudgeTimedRuns(const TimedRuns& runs);

// "Benchmark2: 3 of 5 runs disturbed, the kept one by 2 involuntary context
// switches"; `name` names the sub-benchmark. Meant for a kept run that is
// disturbed.
std::string DescribeSubBenchmarkDisturbance(const std::string& name, const TimedRuns& runs,
                                            const SubBenchmarkDisturbance& judgement);

// What disturbed the kept runs of one benchmark's three sub-benchmarks
// (Benchmark1 to Benchmark3, in that order), those of each disturbed one
// joined by "; "; empty when every kept run was clean.
std::string DescribeDisturbedBenchmark(const std::array<TimedRuns, SubBenchmarksPerBenchmark>& subBenchmarks);
