#include "results/ComparedResults.h"

#include "results/Statistics.h"

#include <algorithm>
#include <cmath>
#include <map>

std::string ProblemText(const InputProblem& problem)
{
    if (problem.Line > 0)
        return problem.File + (problem.InJson ? ", benchmark entry " : ", line ") + std::to_string(problem.Line) +
               ": " + problem.Reason;
    return problem.File + ": " + problem.Reason;
}

namespace {

// Labels that two files share get the file name beside them.
std::vector<std::string> UniqueLabels(const std::vector<ComparedSource>& sources)
{
    std::map<std::string, int> uses;
    for (const ComparedSource& source : sources)
        ++uses[source.Label];
    std::vector<std::string> labels;
    for (const ComparedSource& source : sources)
        labels.push_back(uses[source.Label] > 1 && source.Label != source.File ? source.Label + " (" + source.File + ")"
                                                                               : source.Label);
    return labels;
}

ComparedCell CellOf(const std::vector<double>& totals)
{
    ComparedCell cell;
    cell.Count = static_cast<int>(totals.size());
    cell.Total = SampleMedian(totals);
    cell.Spread = SampleMax(totals) - SampleMin(totals);
    return cell;
}

}  // namespace

Comparison CompareSources(const std::vector<ComparedSource>& sources)
{
    Comparison comparison;
    comparison.Columns = UniqueLabels(sources);

    std::map<std::string, std::vector<std::vector<double>>> totals;
    for (std::size_t column = 0; column < sources.size(); ++column)
        for (const auto& [candidate, total] : sources[column].Totals) {
            auto& columns = totals[candidate];
            columns.resize(sources.size());
            columns[column].push_back(total);
        }
    for (const auto& [candidate, columns] : totals) {
        ComparedRow row{candidate, {}};
        for (const std::vector<double>& column : columns)
            row.Cells.push_back(CellOf(column));
        comparison.Rows.push_back(std::move(row));
    }
    // The map gave them by name; a stable sort keeps ties in that order.
    std::stable_sort(comparison.Rows.begin(), comparison.Rows.end(), [](const ComparedRow& a, const ComparedRow& b) {
        const ComparedCell& first = a.Cells.front();
        const ComparedCell& second = b.Cells.front();
        if ((first.Count > 0) != (second.Count > 0))
            return first.Count > 0;
        return first.Count > 0 && first.Total < second.Total;
    });
    return comparison;
}

double RatioToFirst(const ComparedRow& row, std::size_t column)
{
    const ComparedCell& first = row.Cells.front();
    const ComparedCell& cell = row.Cells.at(column);
    if (first.Count == 0 || cell.Count == 0 || first.Total == 0)
        return 0;
    return cell.Total / first.Total;
}

bool WithinSpread(const ComparedRow& row, std::size_t column)
{
    const ComparedCell& first = row.Cells.front();
    const ComparedCell& cell = row.Cells.at(column);
    if (first.Count == 0 || cell.Count == 0)
        return false;
    return std::max(first.Spread, cell.Spread) > std::fabs(cell.Total - first.Total);
}
