#pragma once

#include <array>

// The three timed sub-benchmarks of one benchmark, in the order they run.
enum class SubBenchmarkId { Benchmark1, Benchmark2, Benchmark3 };

inline constexpr int SubBenchmarksPerBenchmark = 3;

inline constexpr std::array<SubBenchmarkId, SubBenchmarksPerBenchmark> SubBenchmarkIds = {
    SubBenchmarkId::Benchmark1, SubBenchmarkId::Benchmark2, SubBenchmarkId::Benchmark3};

// "Benchmark1", "Benchmark2", "Benchmark3".
const char* SubBenchmarkName(SubBenchmarkId id);
