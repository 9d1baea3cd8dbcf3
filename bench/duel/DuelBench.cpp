// Measures how well a duel holds on this machine, for each method:
//
//   bench_duel [seconds]      the time budget of each duel, default 20
//
// For each method, in the same run:
//   duel self interval: ±X %   PAS_1_a against itself; whether it holds 1
//   duel known ratio: R        three candidates of the same code calling a
//                              built-in 0, 1 or 2 times: (twice - empty) /
//                              (once - empty), per sub-benchmark: 2 where
//                              the calls' cost adds up
//   duel known ratio without a duel: R0   the same three timed as /B times
//                              a candidate (fastest of ten passes in a row),
//                              in turns on the duel's processor: whether the
//                              calls' cost adds up on this processor at all,
//                              so that R can be 2
//   duel repeat difference: Y %   two consecutive duels of PAS_1_a against
//                              IA32_1_a, in total
//   duel busy difference: Z %  the same duel with a busy loop pinned to its
//                              processor, against the quiet one
//   duel worst difference: W % the larger of Y and Z
// and, for the interleaved method, the self interval once more with the
// thread's processor time as the clock (no round dropped), to show which
// clock holds better here.
#include "benchmark/BenchStrings.h"
#include "benchmark/SubBenchmarks.h"
#include "candidates/CandidateTable.h"
#include "candidates/RandomSource.h"
#include "candidates/StrLCompXQZUnit.h"
#include "platform/Exceptions.h"
#include "platform/KernelCounters.h"
#include "platform/PerformanceCounter.h"
#include "platform/Processors.h"
#include "results/DuelRecord.h"
#include "runner/DuelRunner.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The known-ratio candidates: one body, the number of calls read from
// memory, so the three differ in nothing but the slot they read.
volatile int CallCounts[3] = {0, 1, 2};
TStrLCompFunction Callee = &StrLComp_XQZ_PAS_1_a;

template <int Slot>
__attribute__((noinline, aligned(64))) int32_t CallsFromSlot(const char* str1, const char* str2, std::size_t maxLen)
{
    int32_t result = 0;
    for (int call = 0; call < CallCounts[Slot]; ++call)
        result = Callee(str1, str2, maxLen);
    return result;
}

std::size_t RowNamed(const std::string& name)
{
    const std::vector<CandidateRow>& table = CandidateTable();
    for (std::size_t row = 0; row < table.size(); ++row)
        if (table[row].DisplayName == name)
            return row;
    throw Exception("no candidate " + name);
}

DuelRecord Duel(DuelMethod method, std::vector<std::size_t> rows, double seconds, double target = 0.5,
                DuelClock clock = {})
{
    DuelRequest request;
    request.Rows = std::move(rows);
    request.Method = method;
    request.TimeBudgetSeconds = seconds;
    request.TargetHalfWidthPercent = target;
    request.Clock = clock;
    DuelRecord record = RunDuel(request);
    std::printf("  (%s)\n", DuelSummaryLine(record).c_str());
    return record;
}

bool ReadThreadCpu(int64_t& count)
{
    count = ThreadCpuNanoseconds();
    return count >= 0;
}
int64_t NoSwitches()
{
    return 0;
}

void SelfInterval(DuelMethod method, double seconds, const char* label, DuelClock clock)
{
    const std::size_t pas = RowNamed("StrLComp_XQZ_PAS_1_a");
    const DuelRecord self = Duel(method, {pas, pas}, seconds, 0.0, clock);
    const RatioInterval& total = self.Standings[0].Total;
    std::printf("duel self interval%s: ±%.3f %% (%.4f, %.4f–%.4f; holds 1.000: %s)\n", label,
                total.HalfWidthPercent(), total.Estimate, total.Low, total.High, total.HoldsOne() ? "yes" : "no");
}

using RatiosPerSub = std::array<std::vector<double>, SubBenchmarksPerBenchmark>;

// What two calls cost over what one costs, when both are above zero.
void AddKnownRatio(std::vector<double>& ratios, int64_t callCost, int64_t twoCallsCost)
{
    if (callCost > 0 && twoCallsCost > 0)
        ratios.push_back(static_cast<double>(twoCallsCost) / static_cast<double>(callCost));
}

// Prints each sub-benchmark's estimate and interval after `label`, and
// how far the worst lies from 2.
void PrintKnownRatios(const char* label, const RatiosPerSub& ratios)
{
    std::string line = label;
    double worst = 0;
    for (int sub = 0; sub < SubBenchmarksPerBenchmark; ++sub) {
        const std::size_t index = static_cast<std::size_t>(sub);
        const RatioInterval r = EstimateRatio(ratios[index]);
        char part[96];
        std::snprintf(part, sizeof part, " Benchmark%d %.4f (%.4f–%.4f)", sub + 1, r.Estimate, r.Low, r.High);
        line += part;
        worst = std::max(worst, std::fabs(r.Estimate - 2.0) / 2.0 * 100.0);
    }
    std::printf("%s; worst %.2f %% off 2\n", line.c_str(), worst);
}

void KnownRatio(DuelMethod method, double seconds)
{
    const DuelRecord known =
        Duel(method, {RowNamed("CallsBuiltIn0"), RowNamed("CallsBuiltIn1"), RowNamed("CallsBuiltIn2")}, seconds, 0.0);
    RatiosPerSub ratios;
    for (const DuelRound& round : known.Rounds) {
        if (round.Dropped)
            continue;
        for (std::size_t sub = 0; sub < ratios.size(); ++sub) {
            const DuelPair once = round.Pairs[0][sub];
            const DuelPair twice = round.Pairs[1][sub];
            AddKnownRatio(ratios[sub], once.Candidate - once.Baseline, twice.Candidate - twice.Baseline);
        }
    }
    PrintKnownRatios("duel known ratio:", ratios);
}

// The known-ratio candidates timed without a duel: each in turn, the
// fastest of ten passes in a row, as /B times a candidate, on the duel's
// processor and over the duel's tables, for `seconds`.
RatiosPerSub KnownRatiosWithoutDuel(double seconds)
{
    constexpr int PassesInARow = 10;
    const SubBenchmarkId ids[SubBenchmarksPerBenchmark] = {SubBenchmarkId::Benchmark1, SubBenchmarkId::Benchmark2,
                                                          SubBenchmarkId::Benchmark3};
    // The table a duel uses when no benchmark has built Benchmark2's.
    const TBenchStrings drawn2 = BenchStrings2From(RandomState());
    const TBenchStrings* tables[SubBenchmarksPerBenchmark] = {&BenchStrings1, &drawn2, &BenchStrings3};
    const TStrLCompFunction candidates[3] = {&CallsFromSlot<0>, &CallsFromSlot<1>, &CallsFromSlot<2>};
    RatiosPerSub ratios;
    BoundThread timing(DuelProcessors(DuelMethod::Interleaved).back(), [&] {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
            for (int sub = 0; sub < SubBenchmarksPerBenchmark; ++sub) {
                int64_t fastest[3] = {INT64_MAX, INT64_MAX, INT64_MAX};
                for (int calls = 0; calls < 3; ++calls) {
                    for (int pass = 0; pass < PassesInARow; ++pass) {
                        int64_t begin = 0;
                        int64_t end = 0;
                        QueryPerformanceCounter(begin);
                        RunSubBenchmarkSlice(ids[sub], *tables[sub], candidates[calls], 1);
                        QueryPerformanceCounter(end);
                        fastest[calls] = std::min(fastest[calls], end - begin);
                    }
                }
                AddKnownRatio(ratios[static_cast<std::size_t>(sub)], fastest[1] - fastest[0], fastest[2] - fastest[0]);
            }
        }
    });
    timing.JoinBefore(std::chrono::steady_clock::now() + std::chrono::minutes(10));
    return ratios;
}

double TotalRatio(const DuelRecord& record)
{
    return record.Standings[0].Total.Estimate;
}

void Differences(DuelMethod method, double seconds)
{
    const std::vector<std::size_t> rows = {RowNamed("StrLComp_XQZ_PAS_1_a"), RowNamed("StrLComp_XQZ_IA32_1_a")};
    const double quiet = TotalRatio(Duel(method, rows, seconds));
    const double again = TotalRatio(Duel(method, rows, seconds));
    const double repeat = std::fabs(again - quiet) / quiet * 100.0;
    std::printf("duel repeat difference: %.3f %% (%.4f, then %.4f)\n", repeat, quiet, again);

    std::atomic<bool> stop{false};
    double busy = 0;
    {
        BoundThread loop(DuelProcessors(method).back(), [&stop] {
            volatile uint64_t spins = 0;
            while (!stop.load(std::memory_order_relaxed))
                spins = spins + 1;
        });
        busy = TotalRatio(Duel(method, rows, seconds));
        stop = true;
        loop.JoinBefore(std::chrono::steady_clock::now() + std::chrono::minutes(1));
    }
    const double busyDifference = std::fabs(busy - quiet) / quiet * 100.0;
    std::printf("duel busy difference: %.3f %% (%.4f quiet, %.4f with a busy loop on its processor)\n",
                busyDifference, quiet, busy);
    std::printf("duel worst difference: %.3f %%\n", std::max(repeat, busyDifference));
}

}  // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    if (argc > 2 || !(seconds > 0)) {
        std::fprintf(stderr, "usage: %s [seconds per duel, above 0]\n", argv[0]);
        return 2;
    }
    FillBenchStrings();
    try {
        // The bench's own code: timed here, not in a child process.
        AddLoadedCandidates({{"CallsBuiltIn0", &CallsFromSlot<0>, CandidateOrigin::BuiltIn, {}, {}},
                             {"CallsBuiltIn1", &CallsFromSlot<1>, CandidateOrigin::BuiltIn, {}, {}},
                             {"CallsBuiltIn2", &CallsFromSlot<2>, CandidateOrigin::BuiltIn, {}, {}}});
        for (const DuelMethod method : {DuelMethod::Interleaved, DuelMethod::Duet}) {
            std::printf("method %s, %.0f s a duel:\n", DuelMethodName(method), seconds);
            std::fflush(stdout);
            SelfInterval(method, seconds, "", {});
            if (method == DuelMethod::Interleaved)
                SelfInterval(method, seconds, " with the thread's processor time", {&ReadThreadCpu, &NoSwitches});
            KnownRatio(method, seconds);
            PrintKnownRatios("duel known ratio without a duel:", KnownRatiosWithoutDuel(seconds));
            Differences(method, seconds);
            std::fflush(stdout);
        }
    } catch (const Exception& error) {
        std::fprintf(stderr, "bench_duel: %s\n", error.what());
        return 1;
    }
    return 0;
}
