#pragma once

#include "results/MeasurementRecord.h"

#include <array>
#include <cstdint>

// The three sub-benchmarks of the current candidate, in order, each kept in
// `measured` as it ends and counted in `done`; throws what a sub-benchmark
// throws, with the ones before it kept.
void MeasureSubBenchmarks(int64_t counterFrequency,
                          std::array<SubBenchmarkMeasurement, SubBenchmarksPerBenchmark>& measured, int& done);

// The sub-benchmark that `done` ended ones are followed by: the one a
// failure struck in.
const char* SubBenchmarkAfter(int done);
