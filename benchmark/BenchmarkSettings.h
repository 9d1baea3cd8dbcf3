#pragma once

#include "benchmark/RunDisturbance.h"
#include "platform/PerformanceCounter.h"

#include <cstdint>

// What a benchmark run takes from outside: the clock it reads, how often
// each timed run repeats its workload and what reads the run's disturbance. The program always runs the built-in
// values below; only tests replace them, to drive the runner with a counter
// of their own or to make a run quick.
struct BenchmarkSettings {
    // Reads the performance counter; false when it cannot be read.
    bool (*ReadCounter)(int64_t& count) = QueryPerformanceCounter;
    // Repetitions of the workload per timed run: one shared value for the
    // two fixed tables (Benchmark1, Benchmark3), one for the random table
    // (Benchmark2). Zero or less runs no workload at all.
    int32_t FixedTableRepetitions = 3000;
    int32_t RandomTableRepetitions = 100;
    // Takes the snapshots of what the kernel and the processor say, just
    // outside each run's two counter reads.
    RunStateReader ReadState = ReadRunState;
};

// The settings the window's Benchmark command (and every command that calls
// it) runs with. The program changes it only at start, when the
// STRLCOMP_BENCHMARK_REPETITIONS setting asks for other repetitions
// (app/BenchmarkRepetitionsSetting.h). A test that wants a quick benchmark
// replaces it for its own duration:
//
//     ScopedBenchmarkSettings quick({.FixedTableRepetitions = 1, .RandomTableRepetitions = 1});
//     form.BenchmarkButtonClick(nullptr);   // tens of milliseconds, not 4 to 35 seconds
extern BenchmarkSettings ActiveBenchmarkSettings;

// Replaces ActiveBenchmarkSettings until the end of the scope.
class ScopedBenchmarkSettings {
public:
    explicit ScopedBenchmarkSettings(const BenchmarkSettings& settings) : Saved(ActiveBenchmarkSettings)
    {
        ActiveBenchmarkSettings = settings;
    }
    ~ScopedBenchmarkSettings() { ActiveBenchmarkSettings = Saved; }
    ScopedBenchmarkSettings(const ScopedBenchmarkSettings&) = delete;
    ScopedBenchmarkSettings& operator=(const ScopedBenchmarkSettings&) = delete;

private:
    BenchmarkSettings Saved;
};
