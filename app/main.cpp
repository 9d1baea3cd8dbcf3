// Program entry: decides from the command line what this start does (help,
// version, a comparison, the window or a batch on the console) and does it.
#include "app/BenchmarkRepetitionsSetting.h"
#include "app/DuelCommand.h"
#include "app/MainUnitJobs.h"
#include "app/MainUnit.h"
#include "app/MainUnitChart.h"
#include "app/MainUnitTitle.h"
#include "app/ProgramOptionTable.h"
#include "app/ProgramOptions.h"
#include "app/ProgramStart.h"
#include "app/ResultsSubmission.h"
#include "counts/CountsChart.h"
#include "counts/CountsExport.h"
#include "counts/InstructionsCommand.h"
#include "manual/ProgramManual.h"
#include "platform/ConsoleOutput.h"
#include "platform/ExecutablePath.h"
#include "platform/ResourceLimits.h"
#include "results/CompareCommand.h"
#include "runner/MachineContext.h"
#include "sysinfo/SystemInfoUnit.h"
#include "ui/console/ConsoleView.h"
#ifdef STRLCOMP_GUI
#include "ui/qt/QtView.h"
#include "ui/qt/WindowPlatform.h"
#endif
#ifdef STRLCOMP_CHARTS
#include "ui/qt/charts/ConsoleChartView.h"
#endif

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The exit code of a start that would need a window nobody can see, and
// of a command line whose long options are misused.
constexpr int NoWindowExitCode = 2;
constexpr int UsageExitCode = 2;
// A batch that wrote its block, in which a candidate failed.
constexpr int CandidateFailedExitCode = 4;
// The exit code of a batch whose block was written when a signal came; the
// exports and charts were finished first.
constexpr int SignalAfterBlockExitCode = 5;

void SayEach(const std::vector<std::string>& messages)
{
    for (const std::string& message : messages)
        std::cerr << "strlcomp-bench: " << message << "\n";
}

#ifdef STRLCOMP_CHARTS
constexpr bool ChartsInBuild = true;
using UnattendedView = ConsoleChartView;
#else
constexpr bool ChartsInBuild = false;
using UnattendedView = ConsoleView;
#endif


// Neither window nor batch: the table of the files' totals, and their
// chart when --chart asks for one.
int RunCompareMode(const ProgramOptions& options)
{
    std::vector<ComparedSource> read;
    std::ostringstream table, problems;
    const int exitCode =
        RunComparison(options.CompareFiles, options.CompareFormat, ProgramVersionText(), table, problems, &read);
    // Both come from the files read; a table that the output does not take
    // whole ends the run with the status of lost output.
    WriteErrorText(WithoutControlBytes(problems.str()));
    WriteOutputText(WithoutControlBytes(table.str()));
    if (read.empty() || options.Charts.empty())
        return exitCode;
    UnattendedView view;
    return WriteComparisonChart(view, read, options.Charts) ? exitCode : 1;
}

// The text that --help or --version asked for; output that cannot take it
// whole is an error, said on standard error, as a script would want to know.
int ShowText(const std::string& text)
{
    if (const int error = WriteOutputText(text)) {
        std::cerr << "strlcomp-bench: write error: " << std::strerror(error) << "\n";
        return 1;
    }
    return 0;
}

// Neither window nor batch: the counts of the chosen candidates, counted by
// this program started again under Callgrind, and their exports.
int RunInstructionsMode(const ProgramOptions& options, int argc, char** argv)
{
    const char* path = std::getenv("PATH");
    const char* folder = std::getenv(CountingFolderVariable);
    InstructionsRequest request;
    request.CandidateSources = options.CandidateSources;
    request.FilterPatterns = options.FilterPatterns;
    request.Program = {ExecutablePath()};
    request.Program.insert(request.Program.end(), argv + 1, argv + argc);
    request.SearchPath = path ? path : "";
    request.CountingFolder = folder ? folder : "";
    request.JsonPath = options.LastExport(ExportFormatId::Json);
    request.CsvPath = options.LastExport(ExportFormatId::Csv);
    // The machine as the counting began, as a batch's exports tell it; the
    // counting process itself exports nothing. The export and the
    // submission share one context, and so one run id.
    const BatchConditions conditions = folder ? BatchConditions{} : TakeBatchConditions();
    std::optional<ResultsContext> context;
    request.GatherContext = [&] {
        if (!context)
            context = GatherResultsContext(ComposeMachineTag(HostTarget, HostCpu), conditions);
        return *context;
    };
    CountingOutcome counted;
    int exitCode = RunInstructionsCommand(request, std::cout, std::cerr, counted);
    if (exitCode != 0 || folder)
        return exitCode;
    if (!options.Charts.empty()) {
        UnattendedView view;
        exitCode = WriteCountsChart(view, ChartOfCounts(counted), options.Charts.back()) ? exitCode : 1;
    }
    if (!options.SubmitUrl.empty() && !SubmitResults(options.SubmitUrl, CountsJson(request.GatherContext(), counted)))
        return exitCode != 0 ? exitCode : SubmissionFailedExitCode;
    return exitCode;
}

// This program counting the candidates that a batch would run, for the
// chart window's counts.
[[maybe_unused]] std::vector<std::string> CountingProgramOf(const ProgramOptions& options)
{
    std::vector<std::string> program = {ExecutablePath(), "--instructions"};
    for (const std::string& source : options.CandidateSources)
        program.push_back("--candidates=" + source);
    for (const std::string& pattern : options.FilterPatterns)
        program.push_back("--filter=" + pattern);
    return program;
}

void SayNoWindow(const std::string& reason)
{
    std::cerr << "strlcomp-bench: " << reason << "; /B and /V run a batch on the console.\n";
}

// An error outranks the rest: the block may not have been written. A
// submission that failed comes next, since the server still lacks the run.
// A signal that came once the block was in the file outranks a failed
// candidate, so that nobody reruns the batch for a block it already has.
int WithBatchVerdict(int exitCode, const TMainForm& form)
{
    if (exitCode != 0)
        return exitCode;
    if (form.BatchSubmissionFailed)
        return SubmissionFailedExitCode;
    if (form.InterruptAfterBlock != 0)
        return SignalAfterBlockExitCode;
    return form.BatchFoundFailedCandidate ? CandidateFailedExitCode : exitCode;
}

[[maybe_unused]] int RunForm(View& view, const ProgramOptions& options)
{
    TMainForm form;
    form.CommandLine = options;
    view.Bind(form);
    form.HandleEvent([&] { form.FormCreate(&form); });
    const int exitCode = WithBatchVerdict(view.Run(form), form);
    form.FormDestroy(&form);
    return exitCode;
}

// Without a display the switches still act: /C deletes the results files,
// /B and /V run their batch, print its report lines and end. An error goes
// to standard error and ends the run with a non-zero code, since nobody
// could read a box; a start that needs the window ends the same way.
int RunOnConsole(const ProgramOptions& options, const std::string& noWindow)
{
    UnattendedView view;
    TMainForm form;
    form.CommandLine = options;
    view.Bind(form);
    form.HandleEvent([&] { form.FormCreate(&form); });
    const int exitCode = WithBatchVerdict(view.Run(form), form);
    const bool windowWanted = !form.Closed() && view.ErrorsShown() == 0;
    form.FormDestroy(&form);
    if (windowWanted) {
        SayNoWindow(noWindow);
        return NoWindowExitCode;
    }
    return exitCode;
}

// Empty when the window can open here; otherwise why it cannot.
std::string WindowProblem()
{
#ifdef STRLCOMP_GUI
    return PrepareWindowPlatform();
#else
    return "the window cannot open in this build, which has none";
#endif
}

int RunTool(const ProgramOptions& options, int argc, char** argv)
{
    ProgramStart start = ChooseProgramStart(options, true);
    // Only a start that would open the window asks the display.
    std::string noWindow;
    if (start.Kind == StartKind::Window && !(noWindow = WindowProblem()).empty())
        start = ChooseProgramStart(options, false);
    // An unknown option is said first, so that a typo never silently drops
    // what the user asked for; the run then goes on as without it.
    SayEach(start.Warnings);
    switch (start.Kind) {
    case StartKind::Help:
        return ShowText(HelpText(BuildProgramManual(ProgramLongOptions())));
    case StartKind::Version:
        return ShowText(VersionText());
    case StartKind::UsageError:
        // A misused option stops the run before anything starts, so that a
        // batch never runs without what the user asked for.
        SayEach(start.Errors);
        return UsageExitCode;
    case StartKind::Compare:
        return RunCompareMode(options);
    case StartKind::Instructions:
        return RunInstructionsMode(options, argc, argv);
    case StartKind::Duel: {
        UnattendedView view;
        return RunDuelCommand(view, options);
    }
    case StartKind::Window: {
#ifdef STRLCOMP_GUI
        QtView view(argc, argv);
        view.SetCountingProgram(CountingProgramOf(options));
        return RunForm(view, options);
#else
        break;  // never chosen in a build without the window
#endif
    }
    case StartKind::Console:
        return RunOnConsole(options, noWindow);
    case StartKind::NoWindow:
        break;
    }
    SayNoWindow(noWindow);
    return NoWindowExitCode;
}

}  // namespace

int main(int argc, char** argv)
{
    // First, so that a closed pipe or descriptor can never end a batch or
    // send its output into a results file.
    ProtectConsoleOutput();
    const ProgramOptions options = ReadProgramOptions(std::vector<std::string>(argv + 1, argv + argc), ChartsInBuild);
    std::string problem;
    if (!ApplyBenchmarkRepetitionsSetting(problem)) {
        std::cerr << "strlcomp-bench: " << problem << "\n";
        return UsageExitCode;
    }
    try {
        return ExitCodeWithOutputCut(RunTool(options, argc, argv));
    } catch (const std::bad_alloc&) {
        // An allocation that fails outside the form's handlers (which say
        // so themselves) still ends with a message; the results file is
        // whole, since each write of it is whole or nothing.
        WriteErrorLine("strlcomp-bench: not enough memory (limits: " + ResourceLimitsText() + ")");
        return 1;
    }
}
