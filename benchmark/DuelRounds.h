#pragma once

#include "benchmark/BenchStrings.h"
#include "benchmark/DisturbedRuns.h"
#include "candidates/StrLCompFunction.h"
#include "platform/KernelCounters.h"
#include "platform/PerformanceCounter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The rounds of a duel: the named candidates timed over the same short
// slices of each sub-benchmark's workload, round after round, so that what
// slows the machine slows them alike and cancels in their ratio.
//
// A slice is timed with the performance counter, as the benchmark's runs
// are. A slice during which the thread was switched out says more about
// the machine than the code: it is timed again, and a round whose slice is
// switched out every time is dropped. Both are counted. A slice longer
// than a time slice would be switched out on a busy processor nearly every
// time, so it is timed in pieces, each timed again on its own; the round's
// time of a candidate is the sum of its pieces.

enum class DuelMethod {
    // One processor; every round times each candidate's slice in turn, in
    // an order drawn anew for every sub-benchmark of every round.
    Interleaved,
    // Two processors at once; the baseline and one other candidate run
    // their slices side by side, and swap processors every round.
    Duet,
};

// What each round times. The first candidate is the baseline.
struct DuelSlices {
    std::vector<TStrLCompFunction> Candidates;
    // The tables the slices call over, Benchmark1 to Benchmark3.
    std::array<const TBenchStrings*, SubBenchmarksPerBenchmark> Tables{};
    // How often each slice repeats its sub-benchmark's workload.
    std::array<int32_t, SubBenchmarksPerBenchmark> Repetitions{};
    // The pieces each slice is timed in: 1, or for a single pass too long
    // to time whole, a share of its outer entries each.
    std::array<int, SubBenchmarksPerBenchmark> Pieces{1, 1, 1};
};

// The clock and the switch count a round reads; tests replace them.
struct DuelClock {
    bool (*ReadCounter)(int64_t& count) = QueryPerformanceCounter;
    int64_t (*ReadSwitches)() = ThreadInvoluntaryContextSwitches;
};

// A candidate's slice and the baseline's slice it is measured against, in
// counts of the performance counter: in the same round (interleaved) or at
// the same moment (duet).
struct DuelPair {
    int64_t Baseline = 0;
    int64_t Candidate = 0;
};

struct DuelRound {
    // One row per candidate after the baseline, one pair per sub-benchmark.
    std::vector<std::array<DuelPair, SubBenchmarksPerBenchmark>> Pairs;
    // Slices (or pieces of one) that were switched out and timed again.
    int RetimedSlices = 0;
    // A slice was switched out every time: the round's times count for
    // nothing.
    bool Dropped = false;
};

// The order in which `count` candidates take their turns: a permutation
// drawn with the recurrence of the shared source on the caller's state,
// so the shared source itself is never drawn from.
std::vector<std::size_t> DrawRoundOrder(std::size_t count, uint32_t& state);

// Times rounds of one method. Interleaved rounds run on the calling thread,
// which the caller keeps on one processor. Duet rounds also start a partner
// thread on `partnerProcessor`, which lives as long as the timer; the
// thread that times the rounds and the partner take the baseline's side in
// turn. The timer is made on a thread that may use the partner's processor
// (one bound elsewhere may not start a thread there).
class DuelRoundTimer {
public:
    // Throws EOSError when the partner cannot be started on its processor.
    DuelRoundTimer(DuelMethod method, DuelSlices slices, DuelClock clock, uint32_t partnerProcessor = 0);
    ~DuelRoundTimer();
    DuelRoundTimer(const DuelRoundTimer&) = delete;
    DuelRoundTimer& operator=(const DuelRoundTimer&) = delete;

    // Times the next round; `orderState` gives its order. Throws Exception
    // naming the candidate's place when a candidate faults, and when the
    // counter cannot be read.
    DuelRound TimeRound(uint32_t& orderState);

    class Partner;

private:
    DuelRound TimeInterleavedRound(uint32_t& orderState);
    DuelRound TimeDuetRound(uint32_t& orderState);

    DuelMethod Method;
    DuelSlices Slices;
    DuelClock Clock;
    std::unique_ptr<Partner> Side;
    int64_t RoundsTimed = 0;
};
