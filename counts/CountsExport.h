#pragma once

#include "counts/CountingPasses.h"
#include "results/ResultsContext.h"

#include <string>

// The counts as JSON: the tool's context with what counted them, then one
// benchmark entry per candidate and sub-benchmark whose user counters are
// the counts per call ("instructions", "cycles_estimated", ...), beside
// the whole workload pass's counts ("instructions_per_pass", ...). A
// failed pass carries its error instead.
std::string CountsJson(const ResultsContext& context, const CountingOutcome& outcome);

// The counts as CSV: a header, then one row per candidate and
// sub-benchmark in counting order, per call and per pass.
std::string CountsCsv(const CountingOutcome& outcome);
