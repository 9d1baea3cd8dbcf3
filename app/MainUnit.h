#pragma once

#include "platform/TStrings.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <cstdint>
#include <memory>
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

    // --- fields that are not controls ---
    int64_t CounterFrequency = 0;
    std::string ValidationFileName;
    std::string BenchmarkFileName;
    std::string ResultsFileName;
    std::unique_ptr<TStringList> ResultsFileLines;

    // --- the window itself ---
    void ClearSummaryFields();
    void ClearButtonClick(TObject* Sender);

    // --- candidate selection ---
    void FunctionSelectionRadioGroupClick(TObject* Sender);

    // --- validation ---
    void ValidateButtonClick(TObject* Sender);

    // --- benchmark and result analysis ---
    void BenchmarkButtonClick(TObject* Sender);
    // The timed sub-benchmarks: each writes J1Edit and J2Edit and returns its scaled time.
    uint32_t Benchmark1();
    uint32_t Benchmark2();
    uint32_t Benchmark3();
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

    // --- unattended runs ---
    void CommandLineMessageHandler();

private:
    void BindHandlers();
};
