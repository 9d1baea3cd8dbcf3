#pragma once

#include "charts/ChartModel.h"
#include "results/ComparedResults.h"

#include <string>
#include <vector>

// The chart of one report. Bars follow `candidateOrder` (the selection
// list), so that the chart keeps its shape while the report is sorted;
// names the list lacks come after, in the order they first appear. Timing
// bars are grouped by implementation stem (a name that does not end in "_"
// and a copy letter is a group of its own); `current` names the selected candidate.
ChartModel ChartOfSamples(const std::vector<ChartSample>& samples, const std::vector<std::string>& candidateOrder,
                          const std::string& current);

// The measurements of one machine, as one results file holds them.
struct MachineSamples {
    std::string Title;
    std::vector<ChartSample> Samples;
};

// One group per machine, in the given order. Every group lists the
// candidates in one order, so that the same candidate stands at the same
// place in each: implementations as they first appear over all machines,
// the copies of each by name. No bar is current.
ChartModel ChartOfMachines(const std::vector<MachineSamples>& machines);

// The files of a comparison, one group each, titled as the comparison's
// columns are.
ChartModel ChartOfComparison(const std::vector<ComparedSource>& sources);
