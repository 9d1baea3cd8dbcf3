/*
 * Runs the instructions command in either of its two processes, told apart by whether
 * CountingFolder is set. The counting process chooses its rows and runs the passes; the starting
 * process finds Valgrind, checks the choice, has the counting done and then prints and exports the
 * result. Both choose through the same function, so they agree on the candidates.
 */
#include "counts/InstructionsCommand.h"

#include "benchmark/BenchStrings.h"
#include "candidates/CandidateFilter.h"
#include "candidates/CandidateLoading.h"
#include "candidates/CandidateTable.h"
#include "counts/CallgrindCounting.h"
#include "counts/CountsExport.h"
#include "counts/CountsTable.h"
#include "platform/CallgrindLaunch.h"
#include "platform/CallgrindRequests.h"
#include "platform/Exceptions.h"
#include "platform/TextFiles.h"

namespace {

std::vector<CountedRow> ChosenRows(const InstructionsRequest& request)
{
    // Loading comes first, so that the filters are checked against the loaded names as well.
    if (!request.CandidateSources.empty())
        LoadCandidates(request.CandidateSources);
    CheckEveryFilterMatches(request.FilterPatterns, CandidateDisplayNames());
    std::vector<CountedRow> rows;
    for (const CandidateRow& row : CandidateTable())
        if (PassesCandidateFilter(request.FilterPatterns, row.DisplayName))
            rows.push_back({row.DisplayName, row.Entry});
    return rows;
}

void WriteExports(const InstructionsRequest& request, const CountingOutcome& counted)
{
    // The context is gathered only for JSON, so GatherContext may be left empty when JsonPath is.
    if (!request.JsonPath.empty())
        SaveBytesToFile(request.JsonPath, CountsJson(request.GatherContext(), counted));
    if (!request.CsvPath.empty())
        SaveBytesToFile(request.CsvPath, CountsCsv(counted));
}

}  // namespace

int RunInstructionsCommand(const InstructionsRequest& request, std::ostream& out, std::ostream& err,
                           CountingOutcome& counted)
{
    try {
        if (!request.CountingFolder.empty()) {
            if (!RunningOnValgrind())
                throw Exception("The counting passes run only on Callgrind's simulated processor");
            // Needed in this branch only, as the starting process runs no passes itself.
            FillBenchStrings();
            RunCountingPasses(ChosenRows(request), request.CountingFolder, err);
            return 0;
        }
        const std::string valgrind = FindValgrind(request.SearchPath);
        if (valgrind.empty())
            throw Exception(ValgrindMissingText);
        // The candidates are chosen here first, so that a library that will
        // not load or a filter that matches nothing is said at once.
        ChosenRows(request);
        // Stored and printed before the exports, so a file that cannot be written costs neither
        // the table nor the caller's counts.
        counted = CountUnderCallgrind(valgrind, request.Program);
        out << CountsTableText(counted) << std::flush;
        WriteExports(request, counted);
        return 0;
    } catch (const Exception& error) {
        err << "strlcomp-bench: " << error.Message() << "\n";
        return 1;
    }
}
