#include "app/MainUnit.h"

#include "runner/CandidateRuns.h"

#include <ctime>

void TMainForm::ValidateButtonClick(TObject*)
{
    ValidateButton.SetCaption("Running");
    ValidationEdit.SetColor(clBlue);
    Repaint();
    MeasurementRecord record;
    try {
        record = ValidateCandidate(SelectedCandidate(), RunnerSettingsOfForm());
    } catch (const std::exception& error) {
        record = ValidationRecord("", "", std::time(nullptr), false);
        record.Reason.Message = error.what();
    }
    // A run that ended in a fault or an exception rather than in a verdict
    // leaves the caption and the colour as they were: the field stays blue
    // and the button keeps "Running".
    if (record.Reason.Empty())
        ValidationEdit.SetColor(record.Passed ? clGreen : clRed);
    AddReportLine(record);
    if (record.Reason.Empty())
        ValidateButton.SetCaption("Validate");
}
