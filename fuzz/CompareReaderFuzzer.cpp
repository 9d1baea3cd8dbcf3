// The reader behind --compare on arbitrary bytes, as results text or JSON:
// it either keeps the file out with a reason or gives totals that a table
// prints in every format; it never crashes and never guesses.
#include "results/ComparedResults.h"
#include "results/ComparisonTable.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Broken(const char* promise)
{
    std::fprintf(stderr, "compare reader broke its promise: %s\n", promise);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string content(reinterpret_cast<const char*>(data), size);
    const ComparedInput input = ReadComparedText("fuzz.txt", content);
    for (const InputProblem& problem : input.Problems)
        if (problem.Reason.empty() || problem.File != "fuzz.txt")
            Broken("what is left out is named with a reason");
    if (!input.Read()) {
        if (input.Problems.empty())
            Broken("a file kept out is named with a reason");
        return 0;
    }
    for (const ComparedSource& source : input.Sources) {
        if (source.Totals.empty() && source.Failures.empty())
            Broken("a column that was read holds totals or failures");
        for (const auto& [candidate, total] : source.Totals)
            if (candidate.empty() || total < 0 || total > 4294967295.0)
                Broken("every total belongs to a named candidate and fits the report's field");
    }

    // Against itself: every total the same, every ratio 1.
    const Comparison comparison = CompareSources({input.Sources.front(), input.Sources.front()});
    for (const ComparedRow& row : comparison.Rows)
        if (row.Cells.size() != 2 || row.Cells[0].Total != row.Cells[1].Total ||
            (row.Cells[0].Total > 0 && RatioToFirst(row, 1) != 1.0))
            Broken("a file compared with itself shows no difference");
    for (const ComparisonFormat format : {ComparisonFormat::Markdown, ComparisonFormat::Csv, ComparisonFormat::Json})
        if (ComparisonText(comparison, format).empty())
            Broken("the table is printed in every format");
    return 0;
}
