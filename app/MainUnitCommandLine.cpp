// Unattended runs: the switches /C, /B and /V on the command line.
#include "app/MainUnit.h"

#include "app/ResultsSubmission.h"
#include "platform/ConsoleOutput.h"
#include "platform/Exceptions.h"
#include "platform/TestPause.h"
#include "platform/TextFiles.h"
#include "results/ExportFormats.h"

#include <filesystem>
#include <memory>

namespace {

// Whoever started the run follows it on standard output: each report line
// as it is appended, for as long as the batch runs. Why a candidate failed
// (its line's hint) goes to standard error beside it; a timing taken while
// disturbed has its warning from the batch already, with the candidate's
// name, so its hint stays in the window. When
// nobody reads any more (a closed pipe, a dropped session), the batch goes
// on all the same.
class ReportEcho {
public:
    explicit ReportEcho(TMainForm& form) : Report(form.ReportRichEdit)
    {
        Report.Lines.OnLineAdded = [this](int index) {
            WriteOutputLine(Report.Lines.Get(index));
            if (!Report.Lines.Record(index).Failure.empty())
                WriteErrorLine(Report.Lines.Hint(index));
        };
    }
    ~ReportEcho() { Report.Lines.OnLineAdded = nullptr; }
    ReportEcho(const ReportEcho&) = delete;
    ReportEcho& operator=(const ReportEcho&) = delete;

private:
    TRichEdit& Report;
};

// Where an export that could not be written is kept instead: beside the
// results file, named after both, under a name no file has yet.
std::string KeptExportName(const std::string& resultsFile, const std::string& fileName)
{
    namespace fs = std::filesystem;
    const fs::path results(resultsFile);
    std::string leaf = fs::path(fileName).filename().string();
    if (leaf.empty())
        leaf = "export";
    const std::string stem = (results.parent_path() / results.stem()).string() + "_";
    std::string name = stem + leaf;
    for (int copy = 2; fs::exists(fs::symlink_status(name)); ++copy)
        name = stem + std::to_string(copy) + "_" + leaf;
    return name;
}

// An export whose file failed at the end of the batch still holds the
// batch's every timed run, which the results file does not: it goes beside
// the results file, and standard error says where. The failure itself is
// still reported.
void KeepExport(TMainForm& form, const std::string& fileName, const ResultsWriter& writer,
                const std::string& resultsFile)
{
    const std::string kept = KeptExportName(resultsFile, fileName);
    try {
        SaveResultsFile(kept, writer, form.BatchContext, form.ReportRichEdit.Lines.Records());
        WriteErrorLine("strlcomp-bench: the results meant for " + fileName + " were written to " +
                       std::filesystem::absolute(kept).string() + " instead");
    } catch (const Exception& error) {
        WriteErrorLine("strlcomp-bench: the results meant for " + fileName + " could not be kept either: " +
                       error.Message());
    }
}

// The exports that the command line asks for, after the batch and beside
// its results file: the records of the batch's report with the context of
// its block. One that cannot be written is reported (the run then ends with
// an error), its records are kept beside the results file, and the others
// are still written; the results file has its block by then and keeps it.
void WriteCommandLineExports(TMainForm& form, const std::string& resultsFile)
{
    for (const ExportRequest& request : form.CommandLine.Exports) {
        const std::string& fileName = request.Path;
        const std::unique_ptr<ResultsWriter> writer = ExportFormatOf(request.Format).MakeWriter();
        form.HandleEvent([&] {
            try {
                form.ExportResults(fileName, *writer, form.BatchContext);
            } catch (const EFileError&) {
                KeepExport(form, fileName, *writer, resultsFile);
                throw;
            }
            WriteOutputLine("Results exported to " + std::filesystem::absolute(fileName).string());
        });
    }
}

// The batch's results for the results server that --submit names, once
// its block is in the results file: the server then holds what the file
// holds, and a server that cannot be reached loses the run nothing.
void SubmitCommandLineResults(TMainForm& form)
{
    const std::string& url = form.CommandLine.SubmitUrl;
    if (url.empty() || !form.ResultsBlockWritten)
        return;
    const std::string json = WrittenText(JsonResultsWriter(), form.BatchContext, form.ReportRichEdit.Lines.Records());
    form.BatchSubmissionFailed = !SubmitResults(url, json);
}

// A failed deletion is no error: the batch then adds to the file.
void DeleteIfPresent(const std::string& fileName)
{
    if (FileExists(fileName))
        DeleteFile(fileName);
}

}  // namespace

void TMainForm::CommandLineMessageHandler()
{
    if (CommandLine.Clean) {
        DeleteIfPresent(ValidationFileName);
        DeleteIfPresent(BenchmarkFileName);
    }

    TButton* batchButton = nullptr;
    const std::string* resultsFile = nullptr;
    if (CommandLine.Benchmark) {
        batchButton = &BenchmarkAllButton;
        resultsFile = &BenchmarkFileName;
    } else if (CommandLine.Validate) {
        batchButton = &ValidateAllButton;
        resultsFile = &ValidationFileName;
    } else {
        return;
    }

    // Visible and painted before the batch holds the thread.
    Show();
    SetEnabled(false);
    ProcessMessages();
    SetEnabled(true);
    HoldInterruptsAfterBlock = true;
    ResultsBlockWritten = false;
    {
        const ReportEcho echo(*this);
        // A results file that cannot be written is reported, and the
        // exports still keep the batch's figures.
        HandleEvent([batchButton] { batchButton->Click(); });
    }
    for (const MeasurementRecord& record : ReportRichEdit.Lines.Records())
        if (record.Kind == RecordKind::FailedBenchmark || (record.Kind == RecordKind::Validation && !record.Passed))
            BatchFoundFailedCandidate = true;
    PauseWhileTestAsks("STRLCOMP_TEST_PAUSE_AFTER_BLOCK");
    if (ResultsBlockWritten)
        WriteOutputLine("Results written to " + std::filesystem::absolute(*resultsFile).string());
    WriteCommandLineExports(*this, *resultsFile);
    // The results are safe in their file before the chart is drawn; a chart
    // that cannot be written is reported and the run still ends.
    for (const std::string& chart : CommandLine.Charts)
        HandleEvent([this, &chart] { WriteChartOfReport(chart); });
    SubmitCommandLineResults(*this);
    if (InterruptsAfterBlock) {
        InterruptAfterBlock = DeferredInterrupts::Take();
        InterruptsAfterBlock.reset();
    }
    HoldInterruptsAfterBlock = false;
    // A block that could not be written leaves the window open beside its
    // error box, so that the report can still be saved by hand.
    if (ResultsBlockWritten)
        Close();
}
