/*
 * Builds the main window and ties its controls to the program's state. The constructor lays out
 * the controls and binds their clicks; FormCreate then prepares what the click methods work with,
 * such as the current candidate, the counter's rate, the string tables and the user's candidates.
 * A command-line run is posted as a message and comes back through DispatchMessage, so it takes
 * the same prepared state as a click. StrLCompFunction holds the entry of the chosen candidate and
 * follows the radio group.
 */
#include "app/MainUnit.h"

#include "app/MainUnitJobs.h"
#include "app/MainUnitTitle.h"
#include "benchmark/BenchStrings.h"
#include "candidates/CandidateTable.h"
#include "platform/Exceptions.h"
#include "platform/PerformanceCounter.h"
#include "ui/View.h"
#include "validation/ValidationBatch.h"

#include <vector>

namespace {

// Panel1 repeats this width, and the right-hand column of 121-pixel fields starts at 704 and ends
// at 825, so a narrower window would cut into it.
constexpr int ClientWidthPixels = 831;
constexpr int ClientHeightPixels = 691;

}  // namespace

// Each rectangle is left, top, width, height. The toolbar buttons are not listed in screen order:
// their left edges are 16, 48, 80, 112, 144 and 176, steps of 32 for buttons 23 wide, which leaves
// gaps of 9. They are also given Panel1, and their positions count from its corner, which is the
// window's own.
TMainForm::TMainForm()
    : TForm(ClientWidthPixels, ClientHeightPixels, DesignedCaption),
      Panel1(this, "Panel1", {0, 0, 831, 41}),
      SaveReportSpeedButton(this, "SaveReportSpeedButton", {16, 8, 23, 22}, &Panel1, "SaveReport"),
      PrintReportSpeedButton(this, "PrintReportSpeedButton", {48, 8, 23, 22}, &Panel1, "PrintReport"),
      ExportResultsSpeedButton(this, "ExportResultsSpeedButton", {112, 8, 23, 22}, &Panel1, "ExportResults"),
      ChartSpeedButton(this, "ChartSpeedButton", {144, 8, 23, 22}, &Panel1, "Chart"),
      LoadCandidatesSpeedButton(this, "LoadCandidatesSpeedButton", {80, 8, 23, 22}, &Panel1, "LoadCandidates"),
      DuelSpeedButton(this, "DuelSpeedButton", {176, 8, 23, 22}, &Panel1, "Duel"),
      ValidationLabel(this, "ValidationLabel", {8, 56, 0, 0}, "Validation"),
      ValidationEdit(this, "ValidationEdit", {8, 72, 121, 21}),
      ValidateButton(this, "ValidateButton", {32, 104, 75, 25}, "Validate"),
      BenchmarkLabel(this, "BenchmarkLabel", {8, 144, 0, 0}, "Benchmark"),
      RuntimeEdit(this, "RuntimeEdit", {8, 160, 121, 21}),
      BenchmarkButton(this, "BenchmarkButton", {32, 192, 75, 25}, "Benchmark"),
      AlignCheckEdit(this, "AlignCheckEdit", {8, 232, 121, 21}),
      AlignCheckButton(this, "AlignCheckButton", {32, 264, 75, 25}, "Align Check"),
      J1Edit(this, "J1Edit", {8, 336, 121, 21}),
      J2Edit(this, "J2Edit", {8, 360, 121, 21}),
      FunctionSelectionRadioGroup(this, "FunctionSelectionRadioGroup", {136, 48, 161, 625}, "Function Selection",
                                  CandidateDisplayNames()),
      ReportRichEdit(this, "ReportRichEdit", {304, 56, 393, 569}),
      ClearButton(this, "ClearButton", {312, 632, 75, 25}, "Clear"),
      ValidateAllButton(this, "ValidateAllButton", {440, 631, 97, 41}, "Validate All"),
      BenchmarkAllButton(this, "BenchmarkAllButton", {592, 632, 97, 41}, "Benchmark All"),
      SpreadBench1Label(this, "SpreadBench1Label", {704, 56, 0, 0}, "Bench1"),
      SpreadBench1Edit(this, "SpreadBench1Edit", {704, 72, 121, 21}),
      SpreadBench2Label(this, "SpreadBench2Label", {704, 96, 0, 0}, "Bench2"),
      SpreadBench2Edit(this, "SpreadBench2Edit", {704, 112, 121, 21}),
      MaxSpreadLabel(this, "MaxSpreadLabel", {704, 136, 0, 0}, "Max Spread [%]"),
      MaxSpreadBenchPercentageEdit(this, "MaxSpreadBenchPercentageEdit", {704, 152, 121, 21}),
      FunctionNameLabel(this, "FunctionNameLabel", {704, 176, 0, 0}, "Function Name"),
      FunctionNameEdit(this, "FunctionNameEdit", {704, 192, 121, 21}),
      SpreadTestButton(this, "SpreadTestButton", {728, 224, 75, 25}, "Spread Test"),
      BenchTestButton(this, "BenchTestButton", {728, 256, 75, 25}, "Bench Test"),
      AlignSpreadBench1Label(this, "AlignSpreadBench1Label", {704, 296, 0, 0}, "Bench1"),
      AlignSpreadBench1Edit(this, "AlignSpreadBench1Edit", {704, 312, 121, 21}),
      AlignSpreadBench2Label(this, "AlignSpreadBench2Label", {704, 336, 0, 0}, "Bench2"),
      AlignSpreadBench2Edit(this, "AlignSpreadBench2Edit", {704, 352, 121, 21}),
      AlignmentSpreadLabel(this, "AlignmentSpreadLabel", {704, 376, 0, 0}, "Alignment Spread[%]"),
      AlignMaxSpreadBenchPercentageEdit(this, "AlignMaxSpreadBenchPercentageEdit", {704, 392, 121, 21}),
      FunctionName1Label(this, "FunctionName1Label", {704, 416, 0, 0}, "Function Name 1"),
      AlignFunctionName1Edit(this, "AlignFunctionName1Edit", {704, 432, 121, 21}),
      FunctionName2Label(this, "FunctionName2Label", {704, 456, 0, 0}, "Function Name 2"),
      AlignFunctionName2Edit(this, "AlignFunctionName2Edit", {704, 472, 121, 21}),
      CleanResultsButton(this, "CleanResultsButton", {728, 504, 75, 25}, "Clean Results"),
      BitBtn1(this, "BitBtn1", {744, 648, 75, 25}, "&Close", TButton::Style::Close),
      SaveDialog(this, "SaveDialog"),
    OpenDialog(this, "OpenDialog")
{
    Panel1.AlignTop = true;
    ExportResultsSpeedButton.SetHint("Exports the results as JSON or CSV, with every timed run");
    LoadCandidatesSpeedButton.SetHint("Loads your own candidates from a shared library");

    // The read-only fields and the report pane wear the tooltip colours.
    for (TEdit* field : {&ValidationEdit, &RuntimeEdit, &AlignCheckEdit, &SpreadBench1Edit, &SpreadBench2Edit,
                         &MaxSpreadBenchPercentageEdit, &FunctionNameEdit, &AlignSpreadBench1Edit,
                         &AlignSpreadBench2Edit, &AlignMaxSpreadBenchPercentageEdit, &AlignFunctionName1Edit,
                         &AlignFunctionName2Edit}) {
        field->ReadOnly = true;
        field->SetColor(clInfoBk);
    }
    ReportRichEdit.ReadOnly = true;
    ReportRichEdit.Color = clInfoBk;

    // These two edits are absent from the read-only list above and stay hidden.
    J1Edit.SetVisible(false);
    J2Edit.SetVisible(false);

    AlignMaxSpreadBenchPercentageEdit.SetHint(
        "Spread due to differences in code alignment inclusive measurement errors");
    CleanResultsButton.SetHint("Removes multiple results from same function. Preserves the fastest result");
    ChartSpeedButton.SetHint("Chart of the report");
    DuelSpeedButton.SetHint("Duel: which candidate is faster, with a confidence interval");

    // Keyboard focus starts on "Benchmark All" and then follows this order.
    int order = 0;
    // The place in this list becomes the TabOrder, from 0 for BenchmarkAllButton to 14 for
    // BitBtn1. Inserting a control shifts those after it, and a control left out keeps the
    // TabOrder it already had.
    for (TControl* control : std::initializer_list<TControl*>{
             &BenchmarkAllButton, &ValidateAllButton, &BenchTestButton, &BenchmarkButton, &ValidateButton,
             &SpreadTestButton, &AlignCheckButton, &AlignCheckEdit, &FunctionSelectionRadioGroup, &ClearButton,
             &AlignMaxSpreadBenchPercentageEdit, &AlignFunctionName1Edit, &AlignFunctionName2Edit,
             &CleanResultsButton, &BitBtn1})
        control->TabOrder = order++;

    SaveDialog.OverwritePrompt = true;
    SaveDialog.HideReadOnly = true;
    SaveDialog.EnableSizing = true;

    // The designed selection; set before the handlers are bound, as it is
    // part of the window's design, not a user's choice.
    FunctionSelectionRadioGroup.SetItemIndex(0);
    BindHandlers();
}

TMainForm::~TMainForm() = default;

// The lambdas hold a pointer to the form, and those that call a click method pass their own
// control as the sender. FunctionSelectionRadioGroupClick leaves that argument unnamed, which lets
// FormCreate call it with nullptr.
void TMainForm::BindHandlers()
{
    SaveReportSpeedButton.OnClick = [this] { SaveReportSpeedButtonClick(&SaveReportSpeedButton); };
    PrintReportSpeedButton.OnClick = [this] { PrintReportSpeedButtonClick(&PrintReportSpeedButton); };
    ExportResultsSpeedButton.OnClick = [this] { ExportResultsSpeedButtonClick(&ExportResultsSpeedButton); };
    ChartSpeedButton.OnClick = [this] { ChartSpeedButtonClick(&ChartSpeedButton); };
    LoadCandidatesSpeedButton.OnClick = [this] { LoadCandidatesSpeedButtonClick(&LoadCandidatesSpeedButton); };
    DuelSpeedButton.OnClick = [this] { DuelSpeedButtonClick(&DuelSpeedButton); };
    ValidateButton.OnClick = [this] { ValidateButtonClick(&ValidateButton); };
    BenchmarkButton.OnClick = [this] { BenchmarkButtonClick(&BenchmarkButton); };
    AlignCheckButton.OnClick = [this] { AlignCheckButtonClick(&AlignCheckButton); };
    FunctionSelectionRadioGroup.OnClick = [this] { FunctionSelectionRadioGroupClick(&FunctionSelectionRadioGroup); };
    ClearButton.OnClick = [this] { ClearButtonClick(&ClearButton); };
    ValidateAllButton.OnClick = [this] { ValidateAllButtonClick(&ValidateAllButton); };
    BenchmarkAllButton.OnClick = [this] { BenchmarkAllButtonClick(&BenchmarkAllButton); };
    // This field is read-only but still answers a click; the other edits get no handler here.
    MaxSpreadBenchPercentageEdit.OnClick = [this] {
        MaxSpreadBenchPercentageEditClick(&MaxSpreadBenchPercentageEdit);
    };
    SpreadTestButton.OnClick = [this] { SpreadTestButtonClick(&SpreadTestButton); };
    BenchTestButton.OnClick = [this] { BenchTestButtonClick(&BenchTestButton); };
    CleanResultsButton.OnClick = [this] { CleanResultsButtonClick(&CleanResultsButton); };
    BitBtn1.OnClick = [this] { Close(); };
}

// The order matters. The candidate is set by a direct call, because the constructor selected item
// 0 before the handlers were bound and so no click method ran. The command-line message is posted
// last, when the state its batch needs is in place. An exception on the way skips the later steps,
// so no message is posted after a failed start.
void TMainForm::FormCreate(TObject*)
{
    // The designed texts are never seen.
    ReportRichEdit.Lines.Clear();
    ClearSummaryFields();
    // Tab stops that line the report's fields up in columns.
    ReportRichEdit.SetTabStops({100, 120, 150, 180, 220});
    // The current candidate follows the selected item (item 0 at start).
    FunctionSelectionRadioGroupClick(nullptr);
    // The counter's rate, which turns every timing into seconds.
    if (!QueryPerformanceFrequency(CounterFrequency))
        throw Exception("QueryPerformanceFrequency failed");
    // The benchmark string tables.
    FillBenchStrings();
    // The window title, the machine tag and the results-file names.
    ComposeTitleAndResultsFileNames(*this);
    // The lines of a results file while a batch reads and rewrites it.
    ResultsFileLines = std::make_unique<TStringList>();
    // The user's candidates join the list before any batch can run; a
    // refusal ends start-up here, so no batch runs without them.
    LoadCommandLineCandidates();
    ValidationWorkers = ValidationWorkersChoice(CommandLine.Jobs);
    // The command line's batch runs once the message loop has shown the window.
    if (CommandLine.AnyParameter)
        PostMessage(CommandLineMessage);
}

void TMainForm::FormDestroy(TObject*)
{
    // Pairs with the make_unique in FormCreate. The pointer is null afterwards, so nothing may use
    // the list from here on.
    ResultsFileLines.reset();
}

// Receives what PostMessage queued; numbers other than CommandLineMessage are ignored without an
// error.
void TMainForm::DispatchMessage(int message)
{
    if (message == CommandLineMessage)
        CommandLineMessageHandler();
}

// Finds the fields by type, not by name, so a TEdit that joins the form's components is cleared
// without a change here. Labels and buttons fail the cast and are skipped. The report's lines are
// not touched; FormCreate clears them separately.
void TMainForm::ClearSummaryFields()
{
    for (TComponent* component : Components())
        if (auto* field = dynamic_cast<TEdit*>(component))
            field->SetText("");
}

// Works with or without a view: when none is attached the text goes out as a warning line instead
// of being lost.
void TMainForm::ShowWarning(const std::string& message)
{
    if (View* view = AttachedView())
        view->ShowWarning(message);
    else
        WriteWarningLine(message);
}

// Empties the report alone; the summary fields keep their texts.
void TMainForm::ClearButtonClick(TObject*)
{
    ReportRichEdit.Lines.Clear();
}

// A failure text wins over the hint: when both are given, the hint is dropped. With an empty
// Failure the hint is passed on, even if it is empty as well.
void TMainForm::AddReportLine(const MeasurementRecord& record, const std::string& hint)
{
    // The hint says what the line's fields cannot, without changing them:
    // why a validation failed, or what disturbed a benchmark's timing.
    ReportRichEdit.Lines.Add(record, record.Failure.empty() ? hint : record.Failure);
}

// Makes the selected candidate the current one. The item index serves directly as an index into
// CandidateTable, so the radio group's items must stay in the table's order.
void TMainForm::FunctionSelectionRadioGroupClick(TObject*)
{
    // A negative index is refused before the cast to std::size_t, which would turn it into a huge
    // positive number. With 10 candidates, 0 to 9 pass and 10 throws, and StrLCompFunction then
    // keeps its previous value.
    const int index = FunctionSelectionRadioGroup.ItemIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= CandidateTable().size())
        throw Exception("Invalid Function Number");
    StrLCompFunction = CandidateTable()[static_cast<std::size_t>(index)].Entry;
}
