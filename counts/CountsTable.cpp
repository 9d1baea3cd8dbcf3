/*
 * Lays the counts out as plain text and defines the figures that the table and the exports share.
 * For each sub-benchmark the surviving passes are picked and sorted once, then printed twice, per
 * call and per workload pass, so both tables list the candidates in the same order. Failed passes
 * are left out of the tables and gathered at the end.
 */
#include "counts/CountsTable.h"

#include "benchmark/SubBenchmarkIds.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Padded(const std::string& text, std::size_t width, bool right)
{
    // The sizes are unsigned, so the comparison keeps the difference from wrapping round; text
    // wider than the column is returned whole.
    const std::string fill(text.size() < width ? width - text.size() : 0, ' ');
    return right ? fill + text : text + fill;
}

std::string Figure(uint64_t count, int64_t calls, bool perCall)
{
    char text[32];
    if (perCall)
        std::snprintf(text, sizeof text, "%.2f", PerCall(count, calls));
    else
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(count));
    return text;
}

void AppendTable(std::string& out, const std::vector<const CountedPass*>& passes, bool perCall)
{
    // The length of the heading "Candidate", the least this column can take.
    std::size_t nameWidth = 9;
    for (const CountedPass* pass : passes)
        nameWidth = std::max(nameWidth, pass->Candidate.size());
    std::vector<std::vector<std::string>> cells;
    std::vector<std::size_t> widths;
    for (const CountFigure& figure : CountFigures())
        widths.push_back(std::string(figure.Title).size());
    // Every cell is formatted before anything is printed, because a column's width is known only
    // after its last row. A title of 8 characters over a cell "1234567.00" gives a width of 10.
    for (const CountedPass* pass : passes) {
        std::vector<std::string> row;
        for (std::size_t i = 0; i < CountFigures().size(); ++i) {
            row.push_back(Figure(CountFigures()[i].Of(pass->Counts), pass->Calls, perCall));
            widths[i] = std::max(widths[i], row.back().size());
        }
        cells.push_back(std::move(row));
    }
    out += Padded("Candidate", nameWidth, false);
    for (std::size_t i = 0; i < CountFigures().size(); ++i)
        out += "  " + Padded(CountFigures()[i].Title, widths[i], true);
    out += "\n";
    for (std::size_t row = 0; row < passes.size(); ++row) {
        out += Padded(passes[row]->Candidate, nameWidth, false);
        for (std::size_t i = 0; i < cells[row].size(); ++i)
            out += "  " + Padded(cells[row][i], widths[i], true);
        out += "\n";
    }
}

}  // namespace

double PerCall(uint64_t count, int64_t calls)
{
    // Without calls there is nothing to share out, and 0.0 stands in for a division by zero.
    // Otherwise 1000 instructions over 400 calls give 2.5.
    return calls > 0 ? static_cast<double>(count) / static_cast<double>(calls) : 0.0;
}

const std::vector<CountFigure>& CountFigures()
{
    // Built on the first call and kept for the rest of the program, so callers may hold references
    // to it. The order here is the order of the columns in the table and in the CSV.
    static const std::vector<CountFigure> figures = {
        {"Cycles (est.)", "cycles_estimated", &EstimatedCycles},
        {"Instructions", "instructions", [](const EventCounts& c) { return c.Ir; }},
        {"Branches", "branches", [](const EventCounts& c) { return c.Bc; }},
        {"Mispredicted", "branch_misses", [](const EventCounts& c) { return c.Bcm; }},
        {"Data reads", "data_reads", [](const EventCounts& c) { return c.Dr; }},
        {"L1 misses", "l1_misses", &FirstLevelMisses},
        {"LL misses", "ll_misses", &LastLevelMisses},
    };
    return figures;
}

// The result points into outcome.Passes, so the outcome must outlive it and its passes must not be
// added to or removed meanwhile.
std::vector<const CountedPass*> SortedPasses(const CountingOutcome& outcome, SubBenchmarkId id)
{
    std::vector<const CountedPass*> passes;
    for (const CountedPass& pass : outcome.Passes)
        if (pass.Sub == id && !pass.Failed)
            passes.push_back(&pass);
    std::stable_sort(passes.begin(), passes.end(), [](const CountedPass* a, const CountedPass* b) {
        return PerCall(EstimatedCycles(a->Counts), a->Calls) < PerCall(EstimatedCycles(b->Counts), b->Calls);
    });
    return passes;
}

std::string CountsTableText(const CountingOutcome& outcome)
{
    std::string out = "Counts on Callgrind's simulated processor; estimated cycles = " +
                      std::string(EstimatedCyclesFormula) + "\n";
    for (SubBenchmarkId id : SubBenchmarkIds) {
        const std::vector<const CountedPass*> passes = SortedPasses(outcome, id);
        // Asked of the sub-benchmark rather than of a pass, so the heading is right even when
        // every candidate failed and the table is empty.
        const int64_t calls = CallsPerWorkloadPass(id);
        out += "\n" + std::string(SubBenchmarkName(id)) + ", per call (" + std::to_string(calls) +
               " calls per workload pass):\n";
        AppendTable(out, passes, true);
        out += "\n" + std::string(SubBenchmarkName(id)) + ", per workload pass:\n";
        AppendTable(out, passes, false);
    }
    bool failures = false;
    for (const CountedPass& pass : outcome.Passes)
        if (pass.Failed) {
            // The heading is written ahead of the first failure only, and not at all when there is
            // none.
            if (!failures)
                out += "\nFailed:\n";
            failures = true;
            out += pass.Candidate + " " + SubBenchmarkName(pass.Sub) + ": " + pass.Failure + "\n";
        }
    return out;
}
