#pragma once

#include "benchmark/DuelRounds.h"
#include "results/RatioInterval.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What a duel found: every round as it was timed (the dropped ones
// included, marked), and each candidate's speed ratio to the baseline with
// its interval, per sub-benchmark and in total.

// "interleaved" or "duet", as the command line names them.
const char* DuelMethodName(DuelMethod method);

// One candidate after the baseline: how many times as fast as the baseline
// it is (above 1: faster), per sub-benchmark and over the three summed in
// the benchmark's own units.
struct DuelStanding {
    std::string Candidate;
    std::array<RatioInterval, SubBenchmarksPerBenchmark> Parts{};
    RatioInterval Total{};
};

struct DuelRecord {
    DuelMethod Method = DuelMethod::Interleaved;
    // The display names; the first is the baseline.
    std::vector<std::string> Candidates;
    // The processors the rounds ran on: one for interleaved, two for duet.
    std::vector<int32_t> Processors;
    // How often each slice repeats its sub-benchmark's workload, and what
    // one counter tick of a slice weighs in the benchmark's units, so that
    // the slices' times add up to a total as the report's do.
    std::array<int32_t, SubBenchmarksPerBenchmark> SliceRepetitions{};
    std::array<double, SubBenchmarksPerBenchmark> UnitsPerCount{};
    int64_t CounterFrequency = 1'000'000'000;
    std::vector<DuelRound> Rounds;
    double Seconds = 0;
    bool Cancelled = false;
    // Every interval within the target before the time budget ran out.
    bool TargetReached = false;
    double TargetHalfWidthPercent = 0.5;
    std::vector<DuelStanding> Standings;

    std::size_t KeptRounds() const;
    std::size_t DroppedRounds() const;
    std::size_t RetimedSlices() const;
};

// The ratio of every kept round for the candidate after the baseline at
// `other` (0 is the first of them): the baseline's time over the
// candidate's, for one sub-benchmark or, with `sub` -1, for the total.
std::vector<double> RoundRatios(const DuelRecord& record, std::size_t other, int sub);

// Estimates every standing from the kept rounds.
void EstimateStandings(DuelRecord& record);

// The widest interval of all standings, as a half width in percent.
double WidestHalfWidthPercent(const DuelRecord& record);

// "B is 1.104× as fast as A in total (1.098–1.110); Benchmark1 1.050×
// (1.041–1.059); …", a part whose interval holds 1 as "no difference
// measurable (±0.3 %)".
std::string DuelVerdictLine(const DuelRecord& record, const DuelStanding& standing);

// "Duel, interleaved on processor 3: 812 rounds in 9.8 s, 2 dropped and
// 95 slices timed again (switched out); every interval within ±0.5 %."
std::string DuelSummaryLine(const DuelRecord& record);

// The result as a table: per candidate, a row for each sub-benchmark and
// one for the total, each with the candidate, the part, the ratio, the
// interval and a one-word verdict ("faster", "slower", "no difference").
std::vector<std::vector<std::string>> DuelTableRows(const DuelRecord& record);
