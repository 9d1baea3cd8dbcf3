#include "app/MainUnit.h"

#include "candidates/CandidateTable.h"
#include "candidates/StrLCompFunction.h"
#include "platform/Exceptions.h"
#include "validation/FailureText.h"
#include "validation/Sweep.h"
#include "validation/ValidationBatch.h"
#include "validation/ValidationSuite.h"

#include <cstddef>
#include <ctime>

namespace {

MeasurementRecord FailedValidationRecord(const std::string& name, const std::string& digit,
                                         const ValidationOutcome& outcome)
{
    return ValidationRecord(name, digit, std::time(nullptr), false, outcome.FailingTest,
                            DescribeValidationOutcome(name, outcome));
}

}  // namespace

void TMainForm::ValidateButtonClick(TObject*)
{
    std::string name;
    std::string digit;
    // A failure before the suite runs must not show an earlier run's case.
    LastValidationOutcome = {};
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
        // The user's own code is called through the checking trampoline and
        // also swept over alignments, lengths and page ends; the built-ins
        // keep exactly the fifteen tests, called directly.
        const bool own = CandidateTable()[static_cast<std::size_t>(index)].Origin == CandidateOrigin::Loaded;
        LastValidationOutcome =
            ValidationsAhead ? ValidationsAhead->Next(StrLCompFunction)
                             : RunValidationSuite(StrLCompFunction, ValidationWorkers,
                                                  own ? CallRules::Checked : CallRules::Trusted);
        if (own)
            FollowWithSweep(StrLCompFunction, ValidationWorkers, LastValidationOutcome);
        // A fault inside the candidate ends the run like any exception
        // below: the outcome keeps what the fault was.
        if (LastValidationOutcome.Faulted)
            throw Exception("processor fault in test " + std::to_string(LastValidationOutcome.FailingTest));
        const bool passed = LastValidationOutcome.Passed();
        ValidationEdit.SetColor(passed ? clGreen : clRed);
        AddReportLine(passed ? ValidationRecord(name, digit, std::time(nullptr), true)
                             : FailedValidationRecord(name, digit, LastValidationOutcome));
    } catch (...) {
        // A fault inside the candidate lands here too. The line records the
        // failure; the caption and the colour are left as they were, so the
        // field stays blue and the button keeps "Running".
        AddReportLine(FailedValidationRecord(name, digit, LastValidationOutcome));
        return;
    }
    ValidateButton.SetCaption("Validate");
}
