/*
 * Times the sub-benchmarks in the order of SubBenchmarkIds and names the one that follows a given
 * number of ended ones.
 */
#include "runner/SubBenchmarkRuns.h"

#include "benchmark/BenchmarkSettings.h"
#include "benchmark/SubBenchmarks.h"

void MeasureSubBenchmarks(int64_t counterFrequency,
                          std::array<SubBenchmarkMeasurement, SubBenchmarksPerBenchmark>& measured, int& done)
{
    // The caller's counter is the loop variable, so after a throw it holds both the number ended
    // and the index of the one that failed.
    for (done = 0; done < SubBenchmarksPerBenchmark; ++done) {
        const SubBenchmarkId id = SubBenchmarkIds[static_cast<std::size_t>(done)];
        SubBenchmarkMeasurement& sub = measured[static_cast<std::size_t>(done)];
        sub.Runs = TimeSubBenchmark(id, ActiveBenchmarkSettings);
        sub.CallsPerRun = CallsPerTimedRun(id, ActiveBenchmarkSettings);
        sub.ScaledTime = ScaleKeptCount(id, sub.Runs.KeptCount, counterFrequency);
    }
}

const char* SubBenchmarkAfter(int done)
{
    return done < SubBenchmarksPerBenchmark ? SubBenchmarkName(SubBenchmarkIds[static_cast<std::size_t>(done)]) : "";
}
