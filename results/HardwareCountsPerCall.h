#pragma once

#include "results/MeasurementRecord.h"

#include <cstddef>
#include <string>

// The processor's own cycles and instructions per call in the kept run of a
// sub-benchmark, as the exports and the window show them.
struct CountsPerCall {
    double Cycles = 0;
    double Instructions = 0;
};

// False where the kept run's counters were not read (a machine without
// them) or the run made no calls: a count is never made up.
bool KeptRunCountsPerCall(const MeasurementRecord& record, std::size_t subBenchmark, CountsPerCall& counts);

// "Per call in the kept runs: Benchmark1 2754.5 cycles, 5435.8 instructions;
// Benchmark2 ...": each sub-benchmark of a benchmark line whose counters were
// read; empty when none were, or the line is no benchmark.
std::string DescribeCountsPerCall(const MeasurementRecord& record);
