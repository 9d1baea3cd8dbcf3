/*
 * Flattens a duel's standings into forest plot rows, the sub-benchmarks of a candidate first and
 * its total after them.
 */
#include "charts/DuelChart.h"

#include "benchmark/SubBenchmarkIds.h"

namespace {

ForestRow RowOf(const std::string& candidate, const std::string& part, const RatioInterval& interval)
{
    return {candidate, part, interval.Estimate, interval.Low, interval.High};
}

}  // namespace

ChartModel ChartOfDuel(const DuelRecord& record)
{
    ChartModel chart;
    // The first candidate is the baseline; a record without candidates gets an empty name.
    chart.Forest.Baseline = record.Candidates.empty() ? "" : record.Candidates.front();
    chart.Forest.Method = DuelMethodName(record.Method);
    for (const DuelStanding& standing : record.Standings) {
        // One index serves both lists, so standing.Parts must follow the order of SubBenchmarkIds.
        for (std::size_t sub = 0; sub < SubBenchmarkIds.size(); ++sub)
            chart.Forest.Rows.push_back(RowOf(standing.Candidate, SubBenchmarkName(SubBenchmarkIds[sub]),
                                              standing.Parts[sub]));
        chart.Forest.Rows.push_back(RowOf(standing.Candidate, "Total", standing.Total));
    }
    return chart;
}
