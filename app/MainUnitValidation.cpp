#include "app/MainUnit.h"

#include "candidates/StrLCompFunction.h"
#include "platform/Exceptions.h"
#include "validation/IsolatedValidation.h"
#include "validation/ValidationBatch.h"
#include "validation/ValidationSuite.h"

#include <cstddef>
#include <ctime>

namespace {

// The failure report is empty when the candidate failed before the suite
// could say why (an index out of range, say).
MeasurementRecord FailedValidationRecord(const std::string& name, const std::string& digit,
                                         const IsolatedValidation& validation)
{
    return ValidationRecord(name, digit, std::time(nullptr), false, validation.Outcome.FailingTest,
                            DescribeIsolatedValidation(name, validation));
}

}  // namespace

void TMainForm::ValidateButtonClick(TObject*)
{
    std::string name;
    std::string digit;
    // A failure before the suite runs must not show an earlier run's case.
    LastValidationOutcome = {};
    IsolatedValidation validation;
    try {
        ValidateButton.SetCaption("Running");
        ValidationEdit.SetColor(clBlue);
        Repaint();
        const int index = FunctionSelectionRadioGroup.ItemIndex();
        const std::vector<std::string>& items = FunctionSelectionRadioGroup.Items();
        if (index < 0 || static_cast<std::size_t>(index) >= items.size())
            throw Exception("Invalid Function Number");
        name = items[static_cast<std::size_t>(index)];
        digit = AlignmentDigit(StrLCompFunction);
        if (SelectedCandidateIsLoaded())
            validation = ValidateInChildProcess(StrLCompFunction);
        else
            validation.Outcome = ValidationsAhead ? ValidationsAhead->Next(StrLCompFunction)
                                                  : RunValidationSuite(StrLCompFunction, ValidationWorkers);
        LastValidationOutcome = validation.Outcome;
        // A fault inside the candidate, or its process ending before the
        // verdict, ends the run like any exception below: the outcome keeps
        // what happened.
        if (LastValidationOutcome.Faulted || !validation.Unfinished.empty())
            throw Exception("test " + std::to_string(LastValidationOutcome.FailingTest) + " did not end");
        const bool passed = LastValidationOutcome.Passed();
        ValidationEdit.SetColor(passed ? clGreen : clRed);
        AddReportLine(passed ? ValidationRecord(name, digit, std::time(nullptr), true)
                             : FailedValidationRecord(name, digit, validation));
    } catch (...) {
        // A fault inside the candidate lands here too. The line records the
        // failure; the caption and the colour are left as they were, so the
        // field stays blue and the button keeps "Running".
        AddReportLine(FailedValidationRecord(name, digit, validation));
        return;
    }
    ValidateButton.SetCaption("Validate");
}
