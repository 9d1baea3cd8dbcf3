#include "app/DuelCommand.h"

#include "app/MainUnitJobs.h"
#include "app/MainUnitTitle.h"
#include "app/ResultsSubmission.h"
#include "benchmark/BenchStrings.h"
#include "charts/ChartFiles.h"
#include "charts/DuelChart.h"
#include "candidates/CandidateLoading.h"
#include "platform/CommandLine.h"
#include "platform/ConsoleOutput.h"
#include "platform/Exceptions.h"
#include "platform/TextFiles.h"
#include "results/DuelWriters.h"
#include "runner/DuelCandidates.h"
#include "runner/DuelRunner.h"
#include "runner/MachineContext.h"
#include "sysinfo/SystemInfoUnit.h"
#include "ui/View.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

std::vector<std::string> SplitAtCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// A progress line on standard error every few seconds, for whoever waits.
class ProgressEcho {
public:
    void operator()(const DuelProgress& progress)
    {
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
bool WriteDuelExports(View& view, const DuelRecord& record, const ResultsContext& context)
{
    bool written = true;
    const auto attempt = [&](const std::string& what, const std::string& path, const auto& write) {
        try {
            write();
            WriteOutputLine(what + " written to " + std::filesystem::absolute(path).string());
        } catch (const Exception& error) {
            WriteErrorLine("strlcomp-bench: " + error.Message());
            written = false;
        }
    };
    const ParsedOptions& options = CommandLineOptions();
    for (const std::string& path : options.ValuesOf("json"))
        attempt("Duel results", path, [&] { SaveBytesToFile(path, DuelJsonText(record, context)); });
    for (const std::string& path : options.ValuesOf("csv"))
        attempt("Duel results", path, [&] { SaveBytesToFile(path, DuelCsvText(record)); });
    if (options.Given("chart")) {
        const std::string path = options.ValuesOf("chart").back();
        const ChartModel chart = ChartOfDuel(record);
        const ChartSize size = DefaultChartSize(chart);
        attempt("Chart", path, [&] { view.WriteChartFile(chart, path, size.Width, size.Height); });
    }
    return written;
}

}  // namespace

DuelOptions ParseDuelOptions(std::vector<std::string>& errors)
{
    const ParsedOptions& options = CommandLineOptions();
    DuelOptions duel;
    if (options.Given("duel"))
        duel.Names = SplitAtCommas(options.ValuesOf("duel").back());
    if (options.Given("duel-time")) {
        const std::string text = options.ValuesOf("duel-time").back();
        char* end = nullptr;
        const double seconds = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0' || !std::isfinite(seconds) || seconds <= 0)
            errors.push_back("--duel-time needs a number of seconds above 0, not '" + text + "'");
        else
            duel.Seconds = seconds;
    }
    if (options.Given("duel-method")) {
        const std::string method = options.ValuesOf("duel-method").back();
        if (method == "interleaved")
            duel.Method = DuelMethod::Interleaved;
        else if (method == "duet")
            duel.Method = DuelMethod::Duet;
        else
            errors.push_back("--duel-method is interleaved or duet, not '" + method + "'");
    }
    if ((options.Given("duel-time") || options.Given("duel-method")) && !options.Given("duel"))
        errors.push_back("--duel-time and --duel-method belong to a duel; give --duel with them");
    return duel;
}

int RunDuelCommand(View& view)
{
    std::vector<std::string> ignored;
    const DuelOptions options = ParseDuelOptions(ignored);
    DuelRecord record;
    // The machine as the duel found it, not as its rounds left it.
    BatchConditions conditions;
    try {
        FillBenchStrings();
        LoadCandidates(CommandLineOptions().ValuesOf("candidates"));
        DuelRequest request;
        request.Rows = ResolveDuelCandidates(options.Names);
        ValidateDuelCandidates(request.Rows, ValidationWorkersChoice());
        request.Method = options.Method;
        request.TimeBudgetSeconds = options.Seconds;
        ProgressEcho echo;
        conditions = TakeBatchConditions();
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
    const int exitCode = WriteDuelExports(view, record, context) ? 0 : 1;
    const std::vector<std::string> submit = CommandLineOptions().ValuesOf("submit");
    if (!submit.empty() && !SubmitResults(submit.back(), DuelJsonText(record, context)) && exitCode == 0)
        return SubmissionFailedExitCode;
    return exitCode;
}
