// Measures what the benchmark runner adds to the calls it times: for each
// implementation and sub-benchmark, the runner's fastest timed run against
// the fastest of as many runs of a bare loop making the same calls, in many
// short rounds on one processor (see bench/PairedRounds.h).
//
//   bench_harness [rounds]      clean rounds per sub-benchmark, default 40
//
// The runs are short (the workload repeats as often as fits in about
// 10 ms, at least once), so that many rounds fit in a minute or two and a
// run is seldom switched out; a pass whose fastest run was switched out all
// the same makes its round count for nothing. What the runner adds per call
// shows as it is; what it adds per run weighs here twenty times and more
// what it weighs in the program's runs of 0.2 s and longer: above all the
// two disturbance snapshots around each run, whose reading of /proc/stat
// (some tens of microseconds outside the timed region) leaves colder caches
// for the run that follows. At runs of 2 ms that alone showed as 0.1 to
// 0.2 % here, more than the machine's noise.
//
// Last lines: "harness noise floor: F" and "harness overhead ratio: X", the
// median of the paired runner/bare ratios of every implementation and
// sub-benchmark; X within F of 1.00 is an overhead this machine cannot see.
#include "BareWorkload.h"
#include "bench/PairedRounds.h"

#include "benchmark/BenchStrings.h"
#include "benchmark/BenchmarkSettings.h"
#include "benchmark/DisturbedRuns.h"
#include "benchmark/SubBenchmarks.h"
#include "candidates/CandidateLoading.h"
#include "candidates/CandidateTable.h"
#include "candidates/RandomSource.h"
#include "platform/Exceptions.h"
#include "platform/KernelCounters.h"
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
    int32_t BenchmarkSettings::*Repetitions;
    void (*Bare)(TStrLCompFunction, const std::vector<const char*>&, const BareShape&);
};

const SubBenchmarkUnderTest SubBenchmarks[] = {
    {SubBenchmarkId::Benchmark1, "Benchmark1", &BenchStrings1, {1, 79, 1, 78, 1},
     &BenchmarkSettings::FixedTableRepetitions, &RunBareWorkload<1, 10, 100>},
    {SubBenchmarkId::Benchmark2, "Benchmark2", &BenchStrings2, {0, 99, 0, 99, 1},
     &BenchmarkSettings::RandomTableRepetitions, &RunBareWorkload<1, 10, 50, 100, 500>},
    {SubBenchmarkId::Benchmark3, "Benchmark3", &BenchStrings3, {1, 79, 1, 79, 1},
     &BenchmarkSettings::FixedTableRepetitions, &RunBareWorkload<1, 10, 100>},
};

// The first copy of each built-in implementation, then the example
// library's C candidate: a loaded candidate is called through the same
// pointer, so it must show the same overhead.
std::vector<std::size_t> MeasuredRows()
{
    std::vector<std::size_t> rows = {0, 4, 8};
    LoadCandidates({STRLCOMP_EXAMPLE_LIBRARY ":StrLCompExampleC"});
    rows.push_back(CandidateTable().size() - 1);
    return rows;
}

constexpr int64_t ShortRunNanoseconds = 10'000'000;

int64_t Now()
{
    int64_t count = 0;
    if (!QueryPerformanceCounter(count)) {
        std::fprintf(stderr, "bench_harness: the performance counter cannot be read\n");
        std::exit(1);
    }
    return count;
}

std::vector<const char*> Pointers(const TBenchStrings& table)
{
    std::vector<const char*> strings;
    for (const std::string& entry : table)
        strings.push_back(entry.c_str());
    return strings;
}

PassTime FastestBareRun(const SubBenchmarkUnderTest& sub, const BareShape& shape, TStrLCompFunction candidate)
{
    const std::vector<const char*> strings = Pointers(*sub.Table);
    int64_t fastest = std::numeric_limits<int64_t>::max();
    bool fastestSwitchedOut = false;
    for (int run = 0; run < TimedRunsPerSubBenchmark; ++run) {
        const int64_t switches = ThreadInvoluntaryContextSwitches();
        const int64_t start = Now();
        sub.Bare(candidate, strings, shape);
        const int64_t elapsed = Now() - start;
        if (elapsed < fastest) {
            fastest = elapsed;
            fastestSwitchedOut = ThreadInvoluntaryContextSwitches() != switches;
        }
    }
    if (fastestSwitchedOut)
        return std::nullopt;
    return static_cast<double>(fastest);
}

// The random table is rebuilt by every runner call; starting each call from
// the same state keeps its contents the same in every round.
constexpr uint32_t RandomTableState = 0;

PassTime FastestRunnerRun(const SubBenchmarkUnderTest& sub, const BenchmarkSettings& settings)
{
    SetRandomState(RandomTableState);
    const TimedRuns runs = TimeSubBenchmark(sub.Id, settings);
    if (JudgeTimedRuns(runs).KeptReasons() & DisturbedBySwitches)
        return std::nullopt;
    return static_cast<double>(runs.KeptCount);
}

// As many repetitions as fit in a short run of the bare loop, at least one.
int32_t ShortRepetitions(const SubBenchmarkUnderTest& sub, TStrLCompFunction candidate)
{
    const std::vector<const char*> strings = Pointers(*sub.Table);
    int64_t fastest = std::numeric_limits<int64_t>::max();
    for (int run = 0; run < TimedRunsPerSubBenchmark; ++run) {
        const int64_t start = Now();
        sub.Bare(candidate, strings, sub.Shape);
        fastest = std::min(fastest, Now() - start);
    }
    return static_cast<int32_t>(std::max<int64_t>(1, ShortRunNanoseconds / std::max<int64_t>(1, fastest)));
}

// The time the two disturbance snapshots of one run take, outside its
// counter reads.
double SnapshotNanoseconds()
{
    constexpr int Pairs = 200;
    const int64_t start = Now();
    for (int pair = 0; pair < Pairs; ++pair) {
        RunState before;
        RunState after;
        ReadRunState(before, nullptr);
        ReadRunState(after, &before);
    }
    return static_cast<double>(Now() - start) / Pairs;
}

void Measure(int rounds, const std::vector<std::size_t>& rows)
{
    std::printf("pinned to processor %d, %d clean rounds per line; the snapshots around a run take %.1f us\n",
                CurrentProcessorNumber(), rounds, SnapshotNanoseconds() / 1000.0);
    std::printf("%-22s %-11s %5s %8s %8s %8s %12s\n", "implementation", "sub", "reps", "ratio", "noise", "dropped",
                "bare [ns]");
    PairedRatios all;
    for (const std::size_t row : rows) {
        const CandidateRow& candidate = CandidateTable()[row];
        StrLCompFunction = candidate.Entry;
        for (const SubBenchmarkUnderTest& sub : SubBenchmarks) {
            BenchmarkSettings settings;
            settings.*sub.Repetitions = ShortRepetitions(sub, candidate.Entry);
            BareShape shape = sub.Shape;
            shape.Repetitions = settings.*sub.Repetitions;

            PairedRatios ratios;
            std::vector<double> bareTimes;
            const int dropped = RunRounds(rounds, ratios, [&](int) { return FastestRunnerRun(sub, settings); },
                                          [&](int) {
                                              const PassTime time = FastestBareRun(sub, shape, candidate.Entry);
                                              if (time)
                                                  bareTimes.push_back(*time);
                                              return time;
                                          });
            all.Add(ratios);
            std::printf("%-22s %-11s %5d %8.4f %8.4f %8d %12.0f\n", candidate.DisplayName.c_str(), sub.Name,
                        shape.Repetitions, SampleMedian(ratios.Overhead), NoiseFloor(ratios.Noise), dropped,
                        SampleMedian(bareTimes));
            std::fflush(stdout);
        }
    }
    std::printf("harness noise floor: %.4f\n", NoiseFloor(all.Noise));
    std::printf("harness overhead ratio: %.4f\n", SampleMedian(all.Overhead));
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 40;
    if (argc > 2 || rounds < 2) {
        std::fprintf(stderr, "usage: %s [rounds, at least 2]\n", argv[0]);
        return 2;
    }
    FillBenchStrings();
    SetRandomState(RandomTableState);
    BuildBenchStrings2();

    std::vector<std::size_t> rows;
    try {
        rows = MeasuredRows();
    } catch (const Exception& error) {
        std::fprintf(stderr, "bench_harness: %s\n", error.what());
        return 1;
    }
    if (RunPinned([rounds, &rows] { Measure(rounds, rows); }) < 0) {
        std::fprintf(stderr, "bench_harness: no processor could be bound\n");
        return 1;
    }
    return 0;
}
