#include "app/MainUnit.h"

#include "candidates/StrLCompFunction.h"
#include "platform/Exceptions.h"
#include "validation/ValidationSuite.h"

#include <cstddef>

void TMainForm::ValidateButtonClick(TObject*)
{
    std::string name;
    std::string digit;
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
        const bool passed = RunValidationSuite() == 0;
        ValidationEdit.SetColor(passed ? clGreen : clRed);
        ReportRichEdit.Lines.Add(name + "\t" + digit + (passed ? "\tPassed" : "\tFailed"));
    } catch (...) {
        // A fault inside the candidate lands here too. The line records the
        // failure; the caption and the colour are left as they were, so the
        // field stays blue and the button keeps "Running".
        ReportRichEdit.Lines.Add(name + "\t" + digit + "\tFailed");
        return;
    }
    ValidateButton.SetCaption("Validate");
}
