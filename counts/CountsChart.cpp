/*
 * Folds the flat list of passes into one bar per candidate in two sweeps, the first gathering the
 * names with a failure and the second filling the bars of the rest, then sorts the bars by their
 * total.
 */
#include "counts/CountsChart.h"

#include "counts/CountsTable.h"

#include <algorithm>
#include <set>

ChartModel ChartOfCounts(const CountingOutcome& outcome)
{
    std::set<std::string> failed;
    for (const CountedPass& pass : outcome.Passes)
        if (pass.Failed)
            failed.insert(pass.Candidate);
    ChartModel chart;
    for (const CountedPass& pass : outcome.Passes) {
        // The names had to be complete before this sweep, since a candidate's failure may come
        // after passes that succeeded.
        if (failed.count(pass.Candidate))
            continue;
        auto bar = std::find_if(chart.Counts.begin(), chart.Counts.end(),
                                [&](const CountBar& existing) { return existing.Name == pass.Candidate; });
        if (bar == chart.Counts.end())
            bar = chart.Counts.insert(chart.Counts.end(), CountBar{pass.Candidate, {}});
        bar->CyclesPerCall[static_cast<std::size_t>(pass.Sub)] = PerCall(EstimatedCycles(pass.Counts), pass.Calls);
    }
    const auto total = [](const CountBar& bar) {
        return bar.CyclesPerCall[0] + bar.CyclesPerCall[1] + bar.CyclesPerCall[2];
    };
    // Stable, so bars with equal totals keep the counting order.
    std::stable_sort(chart.Counts.begin(), chart.Counts.end(),
                     [&](const CountBar& a, const CountBar& b) { return total(a) < total(b); });
    return chart;
}
