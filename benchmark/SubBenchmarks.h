#pragma once

#include "benchmark/BenchStrings.h"
#include "benchmark/BenchmarkSettings.h"
#include "benchmark/SubBenchmarkIds.h"
#include "benchmark/TimedRuns.h"
#include "candidates/StrLCompFunction.h"

#include <array>
#include <cstdint>

// The three timed sub-benchmarks. Each makes a fixed workload of calls of
// the current candidate (always through StrLCompFunction) over one string
// table, times it five times with the performance counter and keeps the
// fastest run:
//
//   Benchmark1  BenchStrings1  j 1..79, k 1..78  lengths 1, 10, 100            scale 258
//   Benchmark2  BenchStrings2  j 0..99, k 0..99  lengths 1, 10, 50, 100, 500   scale 325
//   Benchmark3  BenchStrings3  j 1..79, k 1..79  lengths 1, 10, 100            scale 255
//
// One repetition of the workload: for each j, p = entry j; for each k,
// q = entry k; then for each length L in order the calls (p, q, L) and
// (q, p, L). The first two calls of every such group (the first length)
// feed the two result holders.

// Benchmark2 first rebuilds BenchStrings2 (98 draws); then both result
// holders start at 0 and the five runs are timed with settings.ReadCounter,
// each repeating the workload as often as the settings say. Only the
// workload, its loop control and the fetching of the string pointers lie
// between the two counter reads; the disturbance snapshots (settings.ReadState)
// are taken just before the first read and just after the second.
//
// Throws Exception "QueryPerformanceCounter failed" when a read fails,
// "Tick counter wrapped around" when a run's elapsed count is negative (zero
// is accepted), and EProcessorFault when the candidate faults. Tables that
// start-up has not filled give an Exception before anything runs.
TimedRuns TimeSubBenchmark(SubBenchmarkId id, const BenchmarkSettings& settings);

// The kept count in seconds times the sub-benchmark's scale, rounded to the
// nearest integer, a value exactly halfway going to the even one. A value
// that no unsigned 32-bit integer holds (a frequency of zero, say) throws.
uint32_t ScaleKeptCount(SubBenchmarkId id, int64_t keptCount, int64_t counterFrequency);

// The candidate calls that one timed run of the sub-benchmark makes with
// these settings: repetitions x outer entries x inner entries x 2 x lengths.
int64_t CallsPerTimedRun(SubBenchmarkId id, const BenchmarkSettings& settings);

// What a counted workload pass does around the pass itself: Begin just
// before its first call, End just after its last. Both are plain functions
// so that nothing non-trivial lies between them and a fault's jump.
struct PassMarkers {
    void (*Begin)();
    void (*End)();
};

// One pass of the workload (a single repetition, no clock) that nobody
// counts, so that caches and predictors have seen the code and the strings,
// then one more between the markers. Benchmark2 rebuilds BenchStrings2
// first, as its timed runs do. On a fault End is still called before
// EProcessorFault leaves, so that counting never stays switched on.
void RunWarmAndMarkedPasses(SubBenchmarkId id, const PassMarkers& markers);

// The candidate calls of one workload pass: outer x inner entries x 2 x lengths.
int64_t CallsPerWorkloadPass(SubBenchmarkId id);

// The workload's calls, `repetitions` times, over `table` (which must have
// the sub-benchmark's number of entries) and straight to `candidate`: a
// slice of the sub-benchmark for a duel, which times and guards it itself.
// Nothing is prepared and nothing drawn; the result holders are not kept.
//
// A pass too long for one timing can be run in pieces: piece `piece` of
// `pieces` runs the calls of its share of the outer entries only, so that
// the pieces together make the whole pass.
void RunSubBenchmarkSlice(SubBenchmarkId id, const TBenchStrings& table, TStrLCompFunction candidate,
                          int32_t repetitions, int piece = 0, int pieces = 1);

// The outer entries of a pass: more pieces than these are no use.
int SubBenchmarkOuterEntries(SubBenchmarkId id);

// The factor that turns the fastest run's seconds into the report's time.
double SubBenchmarkScale(SubBenchmarkId id);

// How often a timed run repeats the workload with these settings.
int32_t SubBenchmarkRepetitions(SubBenchmarkId id, const BenchmarkSettings& settings);
