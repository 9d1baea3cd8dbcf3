/*
 * Turns the totals read from several files into one table: a row per candidate, a cell per source,
 * plus notes about the sources. CompareSources first settles the column labels, which NotesOf
 * reuses, then gathers totals, disturbed marks and failures per candidate and column, and reduces
 * each group to a cell. RatioToFirst and WithinSpread work later on finished rows and measure a
 * cell against the row's first one. The order of the sources therefore matters: the first is the
 * baseline for both the ratios and the sorting.
 */
#include "results/ComparedResults.h"

#include "benchmark/SampleStatistics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

std::string ProblemText(const InputProblem& problem)
{
    if (problem.Line > 0)
        return problem.File + (problem.InJson ? ", benchmark entry " : ", line ") + std::to_string(problem.Line) +
               ": " + problem.Reason;
    return problem.File + ": " + problem.Reason;
}

namespace {

// The quick-run note in NotesOf opens with the same "(quick)", which ties it to the marked
// columns, so the two texts must change together.
constexpr const char* QuickMark = " (quick)";

// A quick column says so in its name. Labels that two columns share get
// the file name beside them, and a file given twice a number as well.
std::vector<std::string> UniqueLabels(const std::vector<ComparedSource>& sources)
{
    std::vector<std::string> labels;
    // The mark goes on before labels are counted, so a quick and a real run with one label already
    // differ and need no file name. Unknown runs stay unmarked, like real ones.
    for (const ComparedSource& source : sources)
        labels.push_back(source.Label + (source.Kind == RunKind::Quick ? QuickMark : ""));
    std::map<std::string, int> uses;
    for (const std::string& label : labels)
        ++uses[label];
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (uses[labels[i]] > 1)
            labels[i] += " (" + sources[i].File + ")";
    // Counted afresh on the labels with their file names: two columns "M" from a.txt become "M
    // (a.txt)" and "M (a.txt) #2".
    std::map<std::string, int> seen;
    for (std::string& label : labels)
        if (const int copy = ++seen[label]; copy > 1)
            label += " #" + std::to_string(copy);
    return labels;
}

// The totals of one candidate in one column, with how many were disturbed
// and how many of its lines failed.
struct CandidateTotals {
    std::vector<double> Totals;
    int Disturbed = 0;
    int Failed = 0;
};

ComparedCell CellOf(const CandidateTotals& totals)
{
    ComparedCell cell;
    cell.Count = static_cast<int>(totals.Totals.size());
    cell.Total = SampleMedian(totals.Totals);
    // Totals 100, 104 and 110 give a median of 104 and a spread of 10; a single total has a spread
    // of 0. Where Count is 0, the code that uses cells does not look at Total or Spread.
    cell.Spread = SampleMax(totals.Totals) - SampleMin(totals.Totals);
    cell.Disturbed = totals.Disturbed;
    cell.Failed = totals.Failed;
    return cell;
}

std::vector<std::string> NotesOf(const std::vector<ComparedSource>& sources, const std::vector<std::string>& labels,
                                 const std::string& programVersion)
{
    std::vector<std::string> notes;
    std::set<std::string> versions;
    for (const ComparedSource& source : sources)
        versions.insert(source.Version);
    // Reading the first version needs at least one source, which CompareSources checks before the
    // call. Past the size test the set holds one version, so comparing that one with the program's
    // covers all sources.
    if (versions.size() > 1 || (!programVersion.empty() && *versions.begin() != programVersion)) {
        std::string note = "the versions differ:";
        for (std::size_t i = 0; i < sources.size(); ++i)
            note += (i ? ", " : " ") + labels[i] + " is " + sources[i].Version;
        if (!programVersion.empty())
            note += " (this program is " + programVersion + ")";
        notes.push_back(note);
    }
    const auto any = [&](auto predicate) { return std::any_of(sources.begin(), sources.end(), predicate); };
    if (any([](const ComparedSource& s) { return s.Kind == RunKind::Quick; }))
        notes.push_back("(quick): timed with fewer repetitions (STRLCOMP_BENCHMARK_REPETITIONS), for testing the "
                        "tool; its totals are not comparable with real ones");
    if (any([](const ComparedSource& s) { return s.FromText; }))
        notes.push_back("results files do not tell quick runs (STRLCOMP_BENCHMARK_REPETITIONS) from real ones: "
                        "their totals are taken as real");
    if (any([](const ComparedSource& s) { return !s.DisturbedTotals.empty(); }))
        notes.push_back("! some of the totals were timed while disturbed (only JSON files tell)");
    if (any([](const ComparedSource& s) { return !s.Failures.empty(); }))
        notes.push_back("failed: the candidate failed its benchmark or validation there; a failure has no time");
    return notes;
}

}  // namespace

Comparison CompareSources(const std::vector<ComparedSource>& sources, const std::string& programVersion)
{
    Comparison comparison;
    comparison.Columns = UniqueLabels(sources);
    if (!sources.empty())
        comparison.Notes = NotesOf(sources, comparison.Columns, programVersion);

    std::map<std::string, std::vector<CandidateTotals>> totals;
    // Finds or creates the candidate's group. The resize gives a new candidate a slot for every
    // column at once, so rows end up equally long, with empty slots where a source lacks the
    // candidate; on later calls it changes nothing.
    const auto of = [&](const std::string& candidate, std::size_t column) -> CandidateTotals& {
        auto& columns = totals[candidate];
        columns.resize(sources.size());
        return columns[column];
    };
    for (std::size_t column = 0; column < sources.size(); ++column) {
        const ComparedSource& source = sources[column];
        for (const auto& [candidate, total] : source.Totals)
            of(candidate, column).Totals.push_back(total);
        // The indexes refer to positions in the source's own Totals and lead back to the
        // candidate's name; one beyond the end is skipped.
        for (const std::size_t index : source.DisturbedTotals)
            if (index < source.Totals.size())
                ++of(source.Totals[index].first, column).Disturbed;
        // A candidate that only ever failed still gets a row this way.
        for (const std::string& candidate : source.Failures)
            ++of(candidate, column).Failed;
    }
    for (const auto& [candidate, columns] : totals) {
        ComparedRow row{candidate, {}};
        for (const CandidateTotals& column : columns)
            row.Cells.push_back(CellOf(column));
        comparison.Rows.push_back(std::move(row));
    }
    // The map gave them by name; a stable sort keeps ties in that order. A
    // failure is no time, so it ranks behind every time.
    std::stable_sort(comparison.Rows.begin(), comparison.Rows.end(), [](const ComparedRow& a, const ComparedRow& b) {
        const ComparedCell& first = a.Cells.front();
        const ComparedCell& second = b.Cells.front();
        // Two rows without a time compare as equal in both directions, which the sort requires,
        // and so stay in name order.
        if ((first.Count > 0) != (second.Count > 0))
            return first.Count > 0;
        return first.Count > 0 && first.Total < second.Total;
    });
    return comparison;
}

double RatioToFirst(const ComparedRow& row, std::size_t column)
{
    // The row needs at least one cell, and at() throws for a column it does not have. With totals
    // of 200 and 250 the result is 1.25; callers show a ratio only when it is above 0.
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
    // The larger of the two spreads counts, and it must exceed the difference, not just equal it:
    // 200 with spread 12 against 208 with spread 3 is within (12 > 8), against 212 it is not. Two
    // single totals are never within, as both spreads are 0.
    return std::max(first.Spread, cell.Spread) > std::fabs(cell.Total - first.Total);
}
