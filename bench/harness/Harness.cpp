// Measures what the benchmark runner adds to the calls it times: for each
// implementation and sub-benchmark, the runner's fastest timed run against
// the fastest run of a bare loop making the same calls, in one process.
//
//   bench_harness [rounds]      rounds of both measurements, default 3
//
// Last line: "harness overhead ratio: X", the worst runner/bare ratio.
#include "BareWorkload.h"

#include "benchmark/BenchStrings.h"
#include "benchmark/BenchmarkSettings.h"
#include "benchmark/SubBenchmarks.h"
#include "candidates/CandidateTable.h"
#include "candidates/RandomSource.h"
#include "platform/PerformanceCounter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

struct SubBenchmarkUnderTest {
    SubBenchmarkId Id;
    const char* Name;
    const TBenchStrings* Table;
    BareShape Shape;
    void (*Bare)(TStrLCompFunction, const std::vector<const char*>&, const BareShape&);
};

const BenchmarkSettings BuiltIn;

const SubBenchmarkUnderTest SubBenchmarks[] = {
    {SubBenchmarkId::Benchmark1, "Benchmark1", &BenchStrings1, {1, 79, 1, 78, BuiltIn.FixedTableRepetitions},
     &RunBareWorkload<1, 10, 100>},
    {SubBenchmarkId::Benchmark2, "Benchmark2", &BenchStrings2, {0, 99, 0, 99, BuiltIn.RandomTableRepetitions},
     &RunBareWorkload<1, 10, 50, 100, 500>},
    {SubBenchmarkId::Benchmark3, "Benchmark3", &BenchStrings3, {1, 79, 1, 79, BuiltIn.FixedTableRepetitions},
     &RunBareWorkload<1, 10, 100>},
};

// The first copy of each implementation.
constexpr int ImplementationRows[] = {0, 4, 8};

int64_t Now()
{
    int64_t count = 0;
    if (!QueryPerformanceCounter(count)) {
        std::fprintf(stderr, "bench_harness: the performance counter cannot be read\n");
        std::exit(1);
    }
    return count;
}

int64_t FastestBareRun(const SubBenchmarkUnderTest& sub, TStrLCompFunction candidate)
{
    std::vector<const char*> strings;
    for (const std::string& entry : *sub.Table)
        strings.push_back(entry.c_str());
    int64_t fastest = std::numeric_limits<int64_t>::max();
    for (int run = 0; run < TimedRunsPerSubBenchmark; ++run) {
        const int64_t start = Now();
        sub.Bare(candidate, strings, sub.Shape);
        fastest = std::min(fastest, Now() - start);
    }
    return fastest;
}

// The random table is rebuilt by every runner call; starting each call from
// the same state keeps its contents the same in every round.
constexpr uint32_t RandomTableState = 0;

// Also adds the call's whole duration (rebuild and five timed runs) to wallTime.
int64_t FastestRunnerRun(const SubBenchmarkUnderTest& sub, int64_t& wallTime)
{
    SetRandomState(RandomTableState);
    const int64_t start = Now();
    const int64_t kept = TimeSubBenchmark(sub.Id, BuiltIn).KeptCount;
    wallTime += Now() - start;
    return kept;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    FillBenchStrings();
    SetRandomState(RandomTableState);
    BuildBenchStrings2();

    double worst = 0.0;
    std::printf("%-22s %-11s %14s %14s %8s\n", "implementation", "sub", "runner [ns]", "bare [ns]", "ratio");
    for (int row : ImplementationRows) {
        const CandidateRow& candidate = CandidateTable()[static_cast<std::size_t>(row)];
        StrLCompFunction = candidate.Entry;
        int64_t runnerTime = 0;  // all runner calls, each as long as its part of one Benchmark click
        for (const SubBenchmarkUnderTest& sub : SubBenchmarks) {
            int64_t runner = std::numeric_limits<int64_t>::max();
            int64_t bare = std::numeric_limits<int64_t>::max();
            // Alternating the order evens out a processor clock that drifts.
            for (int round = 0; round < rounds; ++round) {
                if (round % 2 == 0) {
                    runner = std::min(runner, FastestRunnerRun(sub, runnerTime));
                    bare = std::min(bare, FastestBareRun(sub, candidate.Entry));
                } else {
                    bare = std::min(bare, FastestBareRun(sub, candidate.Entry));
                    runner = std::min(runner, FastestRunnerRun(sub, runnerTime));
                }
            }
            const double ratio = static_cast<double>(runner) / static_cast<double>(bare);
            worst = std::max(worst, ratio);
            std::printf("%-22s %-11s %14lld %14lld %8.4f\n", candidate.DisplayName, sub.Name,
                        static_cast<long long>(runner), static_cast<long long>(bare), ratio);
        }
        std::printf("%-22s one Benchmark click takes about %.1f s\n", candidate.DisplayName,
                    static_cast<double>(runnerTime) / rounds / 1e9);
    }
    std::printf("harness overhead ratio: %.4f\n", worst);
    return 0;
}
