// Measures how well a duel holds on this machine, for each method:
//
//   bench_duel [seconds]      the time budget of each duel, default 20
//
// For each method, in the same run:
//   duel self interval: ±X %   PAS_1_a against itself; whether it holds 1
//   duel known ratio: R        three candidates of the same code calling a
//                              built-in 0, 1 or 2 times: (twice - empty) /
//                              (once - empty), which is 2 in truth, per
//                              sub-benchmark
//   duel repeat difference: Y %   two consecutive duels of PAS_1_a against
//                              IA32_1_a, in total
//   duel busy difference: Z %  the same duel with a busy loop pinned to its
//                              processor, against the quiet one
//   duel worst difference: W % the larger of Y and Z
// and, for the interleaved method, the self interval once more with the
// thread's processor time as the clock (no round dropped), to show which
// clock holds better here.
#include "benchmark/BenchStrings.h"
#include "candidates/CandidateTable.h"
#include "candidates/StrLCompXQZUnit.h"
#include "platform/Exceptions.h"
#include "platform/KernelCounters.h"
#include "platform/Processors.h"
#include "results/DuelRecord.h"
#include "runner/DuelRunner.h"

#include <algorithm>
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

void KnownRatio(DuelMethod method, double seconds)
{
    const DuelRecord known =
        Duel(method, {RowNamed("CallsBuiltIn0"), RowNamed("CallsBuiltIn1"), RowNamed("CallsBuiltIn2")}, seconds, 0.0);
    std::string line = "duel known ratio:";
    double worst = 0;
    for (int sub = 0; sub < SubBenchmarksPerBenchmark; ++sub) {
        std::vector<double> ratios;
        for (const DuelRound& round : known.Rounds) {
            if (round.Dropped)
                continue;
            const DuelPair once = round.Pairs[0][static_cast<std::size_t>(sub)];
            const DuelPair twice = round.Pairs[1][static_cast<std::size_t>(sub)];
            const double callCost = static_cast<double>(once.Candidate - once.Baseline);
            const double twoCallsCost = static_cast<double>(twice.Candidate - twice.Baseline);
            if (callCost > 0 && twoCallsCost > 0)
                ratios.push_back(twoCallsCost / callCost);
        }
        const RatioInterval r = EstimateRatio(ratios);
        char part[96];
        std::snprintf(part, sizeof part, " Benchmark%d %.4f (%.4f–%.4f)", sub + 1, r.Estimate, r.Low, r.High);
        line += part;
        worst = std::max(worst, std::fabs(r.Estimate - 2.0) / 2.0 * 100.0);
    }
    std::printf("%s; worst %.2f %% off 2\n", line.c_str(), worst);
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
            Differences(method, seconds);
            std::fflush(stdout);
        }
    } catch (const Exception& error) {
        std::fprintf(stderr, "bench_duel: %s\n", error.what());
        return 1;
    }
    return 0;
}
