// Ordering the report, the two spread figures and the removal of repeated
// results: the form's side of the analysis, which turns its findings into
// field texts, colours and repaints.
#include "app/MainUnit.h"

#include "analysis/RepeatedResults.h"
#include "analysis/ReportOrdering.h"
#include "analysis/SpreadAnalysis.h"
#include "ui/View.h"

namespace {

TColor VerdictColor(SpreadVerdict verdict)
{
    switch (verdict) {
    case SpreadVerdict::Green:
        return clGreen;
    case SpreadVerdict::Yellow:
        return clYellow;
    case SpreadVerdict::Red:
        break;
    }
    return clRed;
}

class RunToRunFields : public SpreadFigureSink {
public:
    explicit RunToRunFields(TMainForm& form) : Form(form) {}

    void Cleared() override
    {
        for (TEdit* field : {&Form.SpreadBench1Edit, &Form.SpreadBench2Edit, &Form.FunctionNameEdit,
                             &Form.MaxSpreadBenchPercentageEdit})
            field->SetText("");
        Form.MaxSpreadBenchPercentageEdit.SetColor(clInfoBk);
    }

    void Improved(const SpreadFigure& widest) override
    {
        Form.SpreadBench1Edit.SetText(widest.Bench1Text);
        Form.SpreadBench2Edit.SetText(widest.Bench2Text);
        Form.MaxSpreadBenchPercentageEdit.SetText(widest.PercentText);
        Form.FunctionNameEdit.SetText(widest.Name1);
        Form.MaxSpreadBenchPercentageEdit.SetColor(VerdictColor(VerdictOf(widest.Spread)));
        Form.Repaint();
    }

private:
    TMainForm& Form;
};

class AlignmentFields : public SpreadFigureSink {
public:
    explicit AlignmentFields(TMainForm& form) : Form(form) {}

    void Cleared() override
    {
        for (TEdit* field : {&Form.AlignSpreadBench1Edit, &Form.AlignSpreadBench2Edit,
                             &Form.AlignMaxSpreadBenchPercentageEdit, &Form.AlignFunctionName1Edit,
                             &Form.AlignFunctionName2Edit})
            field->SetText("");
    }

    void Improved(const SpreadFigure& widest) override
    {
        Form.AlignSpreadBench1Edit.SetText(widest.Bench1Text);
        Form.AlignSpreadBench2Edit.SetText(widest.Bench2Text);
        Form.AlignMaxSpreadBenchPercentageEdit.SetText(widest.PercentText);
        Form.AlignFunctionName1Edit.SetText(widest.Name1);
        Form.AlignFunctionName2Edit.SetText(widest.Name2);
        Form.Repaint();
    }

private:
    TMainForm& Form;
};

}  // namespace

void TMainForm::SortReportByScore()
{
    SortLinesByScore(ReportRichEdit.Lines);
}

void TMainForm::UpdateRunToRunSpread()
{
    RunToRunFields fields(*this);
    ScanRunToRunSpread(ReportRichEdit.Lines, fields);
}

void TMainForm::UpdateAlignmentSpread()
{
    AlignmentFields fields(*this);
    ScanAlignmentSpread(ReportRichEdit.Lines, fields);
}

void TMainForm::RemoveRepeatedResults()
{
    RemoveRepeatedNames(ReportRichEdit.Lines);
}

void TMainForm::CleanResultsButtonClick(TObject*)
{
    // Not ordered first: the report is kept in order by every benchmark,
    // so the topmost line of a candidate is its fastest result.
    RemoveRepeatedResults();
    UpdateRunToRunSpread();
    UpdateAlignmentSpread();
}

void TMainForm::MaxSpreadBenchPercentageEditClick(TObject*)
{
    // The figure is what users paste into their notes; the whole text goes,
    // and is shown selected, so that the user sees what was copied.
    MaxSpreadBenchPercentageEdit.SelectAll();
    if (View* view = AttachedView())
        view->SetClipboardText(MaxSpreadBenchPercentageEdit.Text());
}
