#pragma once

#include "counts/CountingPasses.h"

#include <string>
#include <vector>

// The figures one row of the counts shows, in the order of the columns.
struct CountFigure {
    const char* Title;      // the table's column title
    const char* JsonName;   // the export's name, per call
    uint64_t (*Of)(const EventCounts& counts);
};

// A pass's count shared out over its calls.
double PerCall(uint64_t count, int64_t calls);

// Estimated cycles, instructions, conditional branches and mispredicted
// ones, data reads, first-level and last-level misses.
const std::vector<CountFigure>& CountFigures();

// The passes of one sub-benchmark that did not fail, sorted by estimated
// cycles per call, fewest first (the order of counting among equals).
std::vector<const CountedPass*> SortedPasses(const CountingOutcome& outcome, SubBenchmarkId id);

// The counts as standard output shows them: for each sub-benchmark a table
// per call and one per workload pass, sorted as above, then any failures.
std::string CountsTableText(const CountingOutcome& outcome);
