// What the window hands the runner: the selected candidate and the
// settings, as values.
#include "app/MainUnit.h"

#include "candidates/CandidateTable.h"
#include "candidates/RandomSource.h"
#include "candidates/StrLCompFunction.h"
#include "platform/Exceptions.h"

// Checked against the radio group's items, not the table, so an item past the table's end still
// gives a candidate: a blank built-in row, filled in below.
CandidateRow TMainForm::SelectedCandidate() const
{
    const int index = FunctionSelectionRadioGroup.ItemIndex();
    const std::vector<std::string>& items = FunctionSelectionRadioGroup.Items();
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        throw Exception("Invalid Function Number");
    const auto row = static_cast<std::size_t>(index);
    CandidateRow candidate =
        row < CandidateTable().size() ? CandidateTable()[row] : CandidateRow{{}, nullptr, CandidateOrigin::BuiltIn, {}, {}};
    candidate.DisplayName = items[row];
    // The entry comes from the global function pointer, whatever the table row holds, so that
    // pointer must already match the selection.
    candidate.Entry = StrLCompFunction;
    return candidate;
}

// Both callbacks keep a pointer to the form, so the settings must not be used after it is gone.
// The other two values are copies and do not follow later changes.
RunnerSettings TMainForm::RunnerSettingsOfForm()
{
    return {CounterFrequency, ValidationWorkers, [this] { Repaint(); },
            [this](const std::string& warning) { ShowWarning(warning); }};
}

void TMainForm::WarnIfValidationFails(std::size_t row)
{
    const CandidateRow& candidate = CandidateTable()[row];
    // A check on the side: the benchmark's strings stay those of a batch
    // without it.
    const uint32_t state = RandomState();
    IsolatedValidation validation;
    try {
        validation = ValidateLoadedCandidate(candidate.Entry, RunnerSettingsOfForm());
    } catch (const std::exception& error) {
        // Restored on both ways out, before the warning, so the benchmark draws the same strings
        // whether the validation ended in a verdict or an exception.
        SetRandomState(state);
        ShowWarning(candidate.DisplayName + " could not be validated (" + error.what() + "); it is benchmarked all the same");
        return;
    }
    SetRandomState(state);
    if (!validation.Passed())
        ShowWarning(DescribeIsolatedValidation(candidate.DisplayName, validation) + "; it is benchmarked all the same");
}

// The mark is the report's added-line count taken before a run. Empty means either no benchmark
// since then or an undisturbed one.
std::string TMainForm::BenchmarkDisturbanceSince(std::size_t mark) const
{
    const MeasurementRecord* latest = ReportRichEdit.Lines.LatestBenchmarkSince(mark);
    if (!latest || latest->Disturbance.empty())
        return "";
    return latest->Candidate + " was timed while disturbed: " + latest->Disturbance;
}
