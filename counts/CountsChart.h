#pragma once

#include "charts/ChartModel.h"
#include "counts/CountingPasses.h"

// The counts as a chart: a bar per candidate (the loop row first among
// them as the floor every call stands on) with its estimated cycles per
// call in each sub-benchmark, fewest in all first. A candidate with a
// failed pass has no bar.
ChartModel ChartOfCounts(const CountingOutcome& outcome);
