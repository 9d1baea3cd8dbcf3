#pragma once

#include "benchmark/DisturbedRuns.h"
#include "charts/ChartModel.h"
#include "app/ProgramOptions.h"
#include "platform/DeferredInterrupts.h"
#include "platform/TStrings.h"
#include "results/ResultsContext.h"
#include "results/ResultsWriter.h"
#include "runner/CandidateRuns.h"
#include "runner/MachineContext.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The private message that start-up posts when the command line holds any
// parameter; its handler runs the unattended batch.
inline constexpr int WM_USER = 0x0400;
inline constexpr int CommandLineMessage = WM_USER + 1;

inline constexpr const char* DesignedCaption =
    "StrLComp Benchmark & Validation Tool for Tarvenix Version 0.2.0";

// The main window. Its members are its controls, declared in creation
// order; the handlers hold the glue between the controls and the logic of
// the subsystem folders.
class TMainForm : public TForm {
public:
    TMainForm();
    ~TMainForm() override;

    // Start-up, run once the view is attached and before the window shows.
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);

    void DispatchMessage(int message) override;

    // --- controls, in creation order ---
    TPanel Panel1;
    TButton SaveReportSpeedButton;
    TButton PrintReportSpeedButton;
    TButton ExportResultsSpeedButton;
    TButton ChartSpeedButton;
    TButton LoadCandidatesSpeedButton;
    TButton DuelSpeedButton;
    TLabel ValidationLabel;
    TEdit ValidationEdit;
    TButton ValidateButton;
    TLabel BenchmarkLabel;
    TEdit RuntimeEdit;
    TButton BenchmarkButton;
    TEdit AlignCheckEdit;
    TButton AlignCheckButton;
    TEdit J1Edit;
    TEdit J2Edit;
    TRadioGroup FunctionSelectionRadioGroup;
    TRichEdit ReportRichEdit;
    TButton ClearButton;
    TButton ValidateAllButton;
    TButton BenchmarkAllButton;
    TLabel SpreadBench1Label;
    TEdit SpreadBench1Edit;
    TLabel SpreadBench2Label;
    TEdit SpreadBench2Edit;
    TLabel MaxSpreadLabel;
    TEdit MaxSpreadBenchPercentageEdit;
    TLabel FunctionNameLabel;
    TEdit FunctionNameEdit;
    TButton SpreadTestButton;
    TButton BenchTestButton;
    TLabel AlignSpreadBench1Label;
    TEdit AlignSpreadBench1Edit;
    TLabel AlignSpreadBench2Label;
    TEdit AlignSpreadBench2Edit;
    TLabel AlignmentSpreadLabel;
    TEdit AlignMaxSpreadBenchPercentageEdit;
    TLabel FunctionName1Label;
    TEdit AlignFunctionName1Edit;
    TLabel FunctionName2Label;
    TEdit AlignFunctionName2Edit;
    TButton CleanResultsButton;
    TButton BitBtn1;
    TSaveDialog SaveDialog;
    TOpenDialog OpenDialog;

    // --- fields that are not controls ---
    int64_t CounterFrequency = 0;
    // The command line the program was started with, read at its entry;
    // start-up and the command line's batch act on it.
    ProgramOptions CommandLine;
    std::string ValidationFileName;
    std::string BenchmarkFileName;
    std::string ResultsFileName;
    std::unique_ptr<TStringList> ResultsFileLines;
    // The machine as the last batch found it when it started.
    BatchConditions BatchStart;
    // The context of the last batch, which its exports share with its block.
    ResultsContext BatchContext;
    // How many workers a validation may use; 1 checks on this thread alone.
    uint32_t ValidationWorkers = 1;
    // Set by a command line's batch whose block holds a line of a candidate
    // that failed, so that the run's exit status can tell scripts.
    bool BatchFoundFailedCandidate = false;
    // Set when --submit could not hand the batch's results to the server.
    bool BatchSubmissionFailed = false;
    // Set for the command line's batch: from the moment its block is being
    // written, an interrupt waits until the exports and charts are whole
    // too, so that it never cuts a run whose block is already in the file.
    bool HoldInterruptsAfterBlock = false;
    std::optional<DeferredInterrupts> InterruptsAfterBlock;
    // The interrupt that came once the block was written, 0 when none did.
    int InterruptAfterBlock = 0;
    // Whether the latest batch's block reached its results file.
    bool ResultsBlockWritten = false;

    // --- the window itself ---
    void ClearSummaryFields();
    // Shows a warning through the view; on standard error without one.
    void ShowWarning(const std::string& message);
    void ClearButtonClick(TObject* Sender);
    // Adds the line made from the record, the record beside it, and the
    // line's hint (why it is not to be trusted, say).
    void AddReportLine(const MeasurementRecord& record, const std::string& hint = "");

    // --- candidate selection and the user's own candidates ---
    void FunctionSelectionRadioGroupClick(TObject* Sender);
    void LoadCommandLineCandidates();
    void LoadCandidatesSpeedButtonClick(TObject* Sender);
    void ShowCandidatesInSelection();

    // The selected candidate as the runner takes it: the selected item's
    // name and the current candidate's entry point. Throws "Invalid
    // Function Number" when no item is selected.
    CandidateRow SelectedCandidate() const;
    // What the runner takes from the window: the counter's frequency, the
    // workers, a repaint while a child runs, warnings through the view.
    RunnerSettings RunnerSettingsOfForm();

    // --- validation ---
    void ValidateButtonClick(TObject* Sender);


    // --- benchmark and result analysis ---
    void BenchmarkButtonClick(TObject* Sender);
    // When the kept runs of a benchmark whose line came after the first
    // `mark` lines added were disturbed, the warning that names the
    // candidate and says what happened (the latest such line's); empty when
    // nothing did, or no benchmark line came.
    std::string BenchmarkDisturbanceSince(std::size_t mark) const;
    // Validates the loaded candidate of `row` before its benchmark and warns
    // when it fails; the pseudo-random source is left as it was.
    void WarnIfValidationFails(std::size_t row);
    void SortReportByScore();
    void UpdateRunToRunSpread();
    void UpdateAlignmentSpread();
    void RemoveRepeatedResults();
    void CleanResultsButtonClick(TObject* Sender);
    void MaxSpreadBenchPercentageEditClick(TObject* Sender);

    // --- repeated runs ---
    void SpreadTestButtonClick(TObject* Sender);
    void BenchTestButtonClick(TObject* Sender);
    void AlignCheckButtonClick(TObject* Sender);

    // --- batches, results files and export ---
    void BenchmarkAllButtonClick(TObject* Sender);
    void ValidateAllButtonClick(TObject* Sender);
    void SaveReportSpeedButtonClick(TObject* Sender);
    void PrintReportSpeedButtonClick(TObject* Sender);
    // Exports the report as it stands, with the figures behind its lines.
    void ExportResultsSpeedButtonClick(TObject* Sender);
    // Writes the records of the report with `writer`; a file name that is
    // one of the results files is refused, so an export never replaces one.
    void ExportResults(const std::string& fileName, const ResultsWriter& writer, const ResultsContext& context);
    // Raises EFileError when `fileName` leads to either results file of this
    // machine (through a link, say), which `output` ("an export", "a chart")
    // would replace.
    void RefuseResultsFile(const std::string& fileName, const char* output) const;

    // --- charts ---
    // The chart of the report as it stands, the selected candidate marked.
    ChartModel ChartOfReport() const;
    void ChartSpeedButtonClick(TObject* Sender);
    // Draws the chart of the report into the file that --chart names.
    void WriteChartOfReport(const std::string& path);

    // --- the duel ---
    // Opens the duel dialog: the selected candidate against the ones the
    // user picks. The report and the results files stay as they are.
    void DuelSpeedButtonClick(TObject* Sender);

    // --- unattended runs ---
    void CommandLineMessageHandler();

private:
    void BindHandlers();
};
