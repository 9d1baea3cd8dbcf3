/*
 * Carries a duel from loading the candidates to the exit code. RunDuelCommand prepares and times
 * inside one try block, where an Exception ends the command with 1 before anything is exported.
 * The finished DuelRecord then feeds the printed lines, the export files and the optional
 * submission. Failed exports are noted and do not stop the later ones, and the exit code is
 * settled last.
 */
#include "app/DuelCommand.h"

#include "app/MainUnitJobs.h"
#include "app/MainUnitTitle.h"
#include "app/ResultsSubmission.h"
#include "benchmark/BenchStrings.h"
#include "charts/ChartFiles.h"
#include "charts/DuelChart.h"
#include "candidates/CandidateLoading.h"
#include "platform/ConsoleOutput.h"
#include "platform/Exceptions.h"
#include "platform/TextFiles.h"
#include "results/DuelWriters.h"
#include "runner/DuelCandidates.h"
#include "runner/DuelRunner.h"
#include "runner/MachineContext.h"
#include "sysinfo/SystemInfoUnit.h"
#include "ui/View.h"

#include <cstdio>
#include <filesystem>

namespace {

// A progress line on standard error every few seconds, for whoever waits.
class ProgressEcho {
public:
    void operator()(const DuelProgress& progress)
    {
        // The gap is measured from the last line shown: calls at 4.9, 5.2, 10.1 and 10.3 seconds
        // print at 5.2 and 10.3.
        if (progress.Seconds - LastShown < 5.0)
            return;
        LastShown = progress.Seconds;
        char widest[32] = "not yet known";
        if (progress.WidestHalfWidthPercent > 0)
            std::snprintf(widest, sizeof widest, "±%.2f %%", progress.WidestHalfWidthPercent);
        char line[160];
        std::snprintf(line, sizeof line, "strlcomp-bench: duel: %zu rounds (%zu dropped) in %.0f s, widest interval %s",
                      progress.Rounds, progress.Dropped, progress.Seconds, widest);
        WriteErrorLine(line);
    }

private:
    double LastShown = 0;
};

// Writes each export the command line names; false when one could not be
// written (said on standard error).
bool WriteDuelExports(View& view, const ProgramOptions& options, const DuelRecord& record,
                      const ResultsContext& context)
{
    bool written = true;
    // Gives the outputs one error path: the message is written, `written` turns false and the next
    // output still gets its turn. The JSON and CSV texts are composed inside `write`, so an
    // Exception raised while composing them is caught here too.
    const auto attempt = [&](const std::string& what, const std::string& path, const auto& write) {
        try {
            write();
            WriteOutputLine(what + " written to " + std::filesystem::absolute(path).string());
        } catch (const Exception& error) {
            WriteErrorLine("strlcomp-bench: " + error.Message());
            written = false;
        }
    };
    // All the JSON files first, then the CSV files.
    for (const ExportRequest& request : options.Exports)
        if (request.Format == ExportFormatId::Json)
            attempt("Duel results", request.Path,
                    [&] { SaveBytesToFile(request.Path, DuelJsonText(record, context)); });
    for (const ExportRequest& request : options.Exports)
        if (request.Format == ExportFormatId::Csv)
            attempt("Duel results", request.Path, [&] { SaveBytesToFile(request.Path, DuelCsvText(record)); });
    if (!options.Charts.empty()) {
        // When several chart paths were given, the last one is used.
        const std::string path = options.Charts.back();
        const ChartModel chart = ChartOfDuel(record);
        const ChartSize size = DefaultChartSize(chart);
        attempt("Chart", path, [&] { view.WriteChartFile(chart, path, size.Width, size.Height); });
    }
    return written;
}

}  // namespace

int RunDuelCommand(View& view, const ProgramOptions& options)
{
    const DuelOptions& duel = options.DuelSettings;
    DuelRecord record;
    // The machine as the duel found it, not as its rounds left it.
    BatchConditions conditions;
    try {
        FillBenchStrings();
        // Must come before the names are resolved, so that the duel can name a candidate from
        // these sources.
        LoadCandidates(options.CandidateSources);
        DuelRequest request;
        request.Rows = ResolveDuelCandidates(duel.Names);
        // A wrong candidate is refused here, before any time goes into timed rounds.
        ValidateDuelCandidates(request.Rows, ValidationWorkersChoice(options.Jobs));
        request.Method = duel.Method;
        request.TimeBudgetSeconds = duel.Seconds;
        ProgressEcho echo;
        conditions = TakeBatchConditions();
        // The echo is captured by reference, so its LastShown carries over from one call to the
        // next.
        record = RunDuel(request, [&echo](const DuelProgress& progress) { echo(progress); });
    } catch (const Exception& error) {
        WriteErrorLine("strlcomp-bench: " + error.Message());
        return 1;
    }
    WriteOutputLine(DuelSummaryLine(record));
    for (const DuelStanding& standing : record.Standings)
        WriteOutputLine(DuelVerdictLine(record, standing));
    // One context for the exports and the submission, and so one run id.
    const ResultsContext context = GatherResultsContext(ComposeMachineTag(HostTarget, HostCpu), conditions);
    const int exitCode = WriteDuelExports(view, options, record, context) ? 0 : 1;
    // The submission is tried even after a failed export, but the exit code then stays 1.
    // SubmissionFailedExitCode is returned just when the exports went well and the submission
    // alone failed.
    if (!options.SubmitUrl.empty() && !SubmitResults(options.SubmitUrl, DuelJsonText(record, context)) && exitCode == 0)
        return SubmissionFailedExitCode;
    return exitCode;
}
