// "Benchmark All", "Validate All" and the two toolbar buttons that export
// the report.
#include "app/MainUnit.h"
#include "app/MainUnitTitle.h"
#include "benchmark/MachineChecks.h"
#include "candidates/CandidateFilter.h"
#include "candidates/CandidateTable.h"
#include "platform/Exceptions.h"
#include "platform/ExecutableName.h"
#include "platform/TextFiles.h"
#include "platform/ThreadPriority.h"
#include "results/ResultsWriter.h"
#include "runner/MachineContext.h"
#include "ui/View.h"
#include "runner/ValidationsAhead.h"

#include <memory>
#include <vector>

namespace {

// The rows from `first` on that the command line's filter lets through.
std::vector<std::size_t> BatchRows(const std::vector<std::string>& patterns, std::size_t first)
{
    std::vector<std::size_t> rows;
    for (std::size_t index = first; index < CandidateTable().size(); ++index)
        if (PassesCandidateFilter(patterns, CandidateTable()[index].DisplayName))
            rows.push_back(index);
    return rows;
}

// Selects each candidate of the batch's rows from `first` on, as a user
// would, and runs the single-candidate command through its button. The command records its own failures, so the loop
// always completes. A benchmark whose kept runs were disturbed is named in
// a warning, one line per candidate. A loaded candidate may be validated
// first, so that its times are not taken for those of working code.
void RunForEachCandidate(TMainForm& form, std::size_t first, TButton& command, bool validateLoadedFirst = false)
{
    for (std::size_t index : BatchRows(form.CommandLine.FilterPatterns, first)) {
        if (validateLoadedFirst && CandidateTable()[index].Origin == CandidateOrigin::Loaded)
            form.WarnIfValidationFails(index);
        form.FunctionSelectionRadioGroup.SetItemIndex(static_cast<int>(index));
        const std::size_t mark = form.ReportRichEdit.Lines.AddedCount();
        command.Click();
        if (const std::string warning = form.BenchmarkDisturbanceSince(mark); !warning.empty())
            form.ShowWarning(warning);
        form.Repaint();
    }
}

// Says before the timings start what about this machine can disturb them;
// nothing here ever stops the batch. The files of the batch tell the same
// checks.
void WarnAboutMachine(TMainForm& form)
{
    for (const MachineCheck& check : form.BatchStart.MachineChecks)
        if (!check.Warning.empty())
            form.ShowWarning(check.Warning);
}

// The built-in candidates of the batch's rows from `first` on, which may be
// validated side by side ahead of the loop; the user's own candidates are
// validated in a child process each, never on those workers.
std::vector<TStrLCompFunction> BuiltInBatchCandidates(const std::vector<std::string>& patterns,
                                                      std::size_t first)
{
    std::vector<TStrLCompFunction> candidates;
    for (std::size_t index : BatchRows(patterns, first))
        if (CandidateTable()[index].Origin != CandidateOrigin::Loaded)
            candidates.push_back(CandidateTable()[index].Entry);
    return candidates;
}

// The lines of a block as its writer ended them, each by CR LF; a line
// break of any other kind stays inside its line, as it is in the file.
TStringList BlockLines(const std::string& block)
{
    TStringList lines;
    for (std::size_t start = 0, end; (end = block.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.Add(block.substr(start, end - start));
    return lines;
}

// Adds the block of this batch to its results file: the file's earlier
// blocks, the two header lines, the whole report, an empty line. The
// context it gathers stays with the form for the batch's exports.
void AppendResultsBlock(TMainForm& form, const std::string& fileName, const char* batchWord)
{
    if (!form.ResultsFileLines)
        throw Exception("The results file \"" + fileName + "\" cannot be written: start-up did not complete");
    TStringList& lines = *form.ResultsFileLines;
    // A new file starts empty, never with a block that an earlier batch
    // wrote to the other results file.
    if (FileExists(fileName))
        LoadLinesFromFile(fileName, lines);
    else
        lines.Clear();

    form.BatchContext = GatherResultsContext(ComposeMachineTag(HostTarget, HostCpu), form.BatchStart);
    const TStringList block = BlockLines(
        WrittenText(TextBlockWriter(batchWord), form.BatchContext, form.ReportRichEdit.Lines.Records()));
    for (const std::string& line : block.Items())
        lines.Add(line);
    if (form.HoldInterruptsAfterBlock)
        form.InterruptsAfterBlock.emplace();
    try {
        AppendLinesToFile(fileName, block);
    } catch (...) {
        // The file is as it was, so an interrupt that came ends the run as usual.
        form.InterruptsAfterBlock.reset();
        throw;
    }
    form.ResultsBlockWritten = true;
}

}  // namespace

void TMainForm::BenchmarkAllButtonClick(TObject*)
{
    BenchmarkAllButton.SetCaption("Running");
    Repaint();
    // Raised for good: later single benchmarks profit from it too.
    RaiseThreadPriorityAboveNormal();
    BatchStart = TakeBatchConditions();
    WarnAboutMachine(*this);
    RunForEachCandidate(*this, 0, BenchmarkButton, true);
    BenchmarkAllButton.SetCaption("Benchmark All");
    AppendResultsBlock(*this, BenchmarkFileName, "benchmark");
}

void TMainForm::ValidateAllButtonClick(TObject*)
{
    ValidateAllButton.SetCaption("Running");
    Repaint();
    BatchStart = TakeBatchConditions();
    {
        // Validating the reference copies would compare the reference with itself.
        const ValidationsAhead ahead(BuiltInBatchCandidates(CommandLine.FilterPatterns, FirstNonReferenceCandidate()),
                                     ValidationWorkers);
        RunForEachCandidate(*this, FirstNonReferenceCandidate(), ValidateButton);
    }
    ValidateAllButton.SetCaption("Validate All");
    AppendResultsBlock(*this, ValidationFileName, "validation");
}

void TMainForm::SaveReportSpeedButtonClick(TObject*)
{
    SaveDialog.Filter = "Text files (*.txt)|*.TXT";
    SaveDialog.InitialDir = ExecutableFolder();
    SaveDialog.FileName = ResultsFileName;
    // A name typed without an extension is used as typed.
    SaveDialog.DefaultExt.clear();
    if (SaveDialog.Execute())
        SaveLinesToFile(SaveDialog.FileName, ReportRichEdit.Lines);
}

void TMainForm::PrintReportSpeedButtonClick(TObject*)
{
    View* view = AttachedView();
    if (!view)
        throw Exception("There is no default printer currently selected");
    std::vector<std::string> lines;
    for (int i = 0; i < ReportRichEdit.Lines.Count(); ++i)
        lines.push_back(ReportRichEdit.Lines.Get(i));
    view->Print("StrLComp Report", lines);
}
