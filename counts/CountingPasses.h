#pragma once

#include "benchmark/SubBenchmarks.h"
#include "candidates/StrLCompFunction.h"
#include "counts/EventCounts.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Counting runs in two processes. The tool starts itself under Callgrind
// with this variable naming a fresh folder; that process runs the passes,
// asks Callgrind for one profile per counted pass and lists every pass's
// outcome in the folder. The starting process reads the folder once the
// other has ended, and does all the rest at full speed.
inline constexpr const char* CountingFolderVariable = "STRLCOMP_COUNTING_FOLDER";

// Callgrind writes the profiles as this prefix in the folder, then ".1",
// ".2" and so on in the order they are asked for.
inline constexpr const char* ProfilePrefixName = "callgrind.out";

// The row whose candidate returns at once: the loop and the indirect call
// alone, which every other row's count includes.
inline constexpr const char* LoopRowName = "(loop only)";

// The pseudo-random state every candidate's Benchmark2 table is built
// from: the one a fresh process starts with, so that the table is the one
// the first benchmark of a run would meet.
inline constexpr uint32_t CountingRandomState = 0;

struct CountedRow {
    std::string Name;
    TStrLCompFunction Entry;
};

// Under Callgrind: the loop row, then each row, each sub-benchmark with one
// uncounted pass to warm the simulated caches and one counted pass. Every
// candidate meets the same random table, whatever was counted before it:
// the one built from CountingRandomState.
// A candidate that faults is listed as failed and the passes go on.
// Progress goes to `progress`, a line per row.
void RunCountingPasses(const std::vector<CountedRow>& rows, const std::string& folder, std::ostream& progress);

// One counted pass, as the starting process reads it back.
struct CountedPass {
    std::string Candidate;
    SubBenchmarkId Sub = SubBenchmarkId::Benchmark1;
    int64_t Calls = 0;            // candidate calls in the pass
    bool Failed = false;
    std::string Failure;          // why, when it failed
    EventCounts Counts;           // the whole pass
};

struct CountingOutcome {
    std::vector<CountedPass> Passes;   // in counting order, the loop row's first
    std::vector<std::string> Caches;   // the simulated caches
};

// Reads the folder that the counting process left. A pass list that ends
// early (the process was killed or crashed) or a profile that is missing or
// damaged throws EProfileError.
CountingOutcome ReadCountingFolder(const std::string& folder);
