#pragma once

#include "benchmark/DuelRounds.h"
#include "results/DuelRecord.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

// A whole duel: candidates of the list timed in rounds until every
// interval is narrow enough or the time is spent, on processors of their
// own, with no form and no window.

struct DuelRequest {
    // Rows of the candidate list; the first is the baseline. They must be
    // validated already (see DuelCandidates.h).
    std::vector<std::size_t> Rows;
    DuelMethod Method = DuelMethod::Interleaved;
    double TimeBudgetSeconds = 60;
    // Rounds go on until every interval's half width is at most this.
    double TargetHalfWidthPercent = 0.5;
    // The shortest time that a slice of the slowest candidate should take:
    // short enough that a time slice holds a whole round's slice, long
    // enough that the counter's own cost vanishes in it.
    double SliceSeconds = 250e-6;
    DuelClock Clock;
};

// How far a running duel has come, for a progress bar.
struct DuelProgress {
    std::size_t Rounds = 0;
    std::size_t Dropped = 0;
    double WidestHalfWidthPercent = 0;  // 0 until there are enough rounds
    double Seconds = 0;
    double Fraction = 0;  // 0 to 1: of the time budget, or of the way to the target
};

// The processors a duel of this method runs on: the last one this process
// may use, for duet also the one before it (the partner's). Throws
// Exception when there are too few.
std::vector<uint32_t> DuelProcessors(DuelMethod method);

// Runs the duel on the processors it picks (the last one this process may
// use; for duet also the one before it) and returns what it found. The
// tables are Benchmark1's and Benchmark3's as they stand, and Benchmark2's
// as it stands once a benchmark has built it; before that, the table that
// the next benchmark would build, made with draws of its own. Nothing is
// drawn from the shared source. `progress` is called from the duel's
// thread after each estimate; setting `cancel` ends the duel after the
// round in flight, with the rounds it has.
//
// A duel with a loaded candidate runs whole in a child process with a time
// limit (its time budget and a minute), so that the user's code cannot
// hang or end the tool; `progress` is then called from the calling thread,
// about ten times a second, with what the child has told so far. `cancel`
// reaches the child, which ends as above and sends its rounds back; a
// child that has not ended two seconds later is killed.
//
// Throws Exception when the processors cannot be had (duet needs two),
// the tables are not filled, a candidate faults, or a cancelled child
// had to be killed.
DuelRecord RunDuel(const DuelRequest& request, const std::function<void(const DuelProgress&)>& progress = {},
                   const std::atomic<bool>* cancel = nullptr);
