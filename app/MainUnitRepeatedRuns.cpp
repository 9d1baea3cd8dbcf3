// Commands that run the benchmark, or the candidate selection, many times
// in a row and leave their results in the report.
#include "app/MainUnit.h"

#include "analysis/AlignmentCheck.h"
#include "candidates/CandidateTable.h"
#include "candidates/StrLCompFunction.h"

#include <optional>

namespace {
constexpr int SpreadTestRuns = 20;
constexpr int BenchTestCycles = 5;
}  // namespace

void TMainForm::SpreadTestButtonClick(TObject*)
{
    for (int run = 0; run < SpreadTestRuns; ++run) {
        BenchmarkButtonClick(&BenchmarkButton);
        Repaint();
    }
}

void TMainForm::BenchTestButtonClick(TObject*)
{
    BenchTestButton.SetCaption("Running");
    Repaint();
    const auto benchmarkCandidate = [this](int index) {
        FunctionSelectionRadioGroup.SetItemIndex(index);
        BenchmarkButtonClick(&BenchmarkButton);
        Repaint();
    };
    // Every cycle covers the whole field, then runs the candidate whose
    // index is the cycle number once more, so the first five candidates
    // get a sixth result to spread against.
    for (int cycle = 0; cycle < BenchTestCycles; ++cycle) {
        for (int index = 0; index < CandidateCount; ++index)
            benchmarkCandidate(index);
        benchmarkCandidate(cycle);
    }
    BenchTestButton.SetCaption("Bench Test");
}

void TMainForm::AlignCheckButtonClick(TObject*)
{
    AlignCheckEdit.SetText("");
    AlignCheckEdit.SetColor(clGreen);
    Repaint();
    for (int index = 0; index < CandidateCount; ++index) {
        FunctionSelectionRadioGroup.SetItemIndex(index);
        const std::string& name =
            FunctionSelectionRadioGroup.Items()[static_cast<std::size_t>(FunctionSelectionRadioGroup.ItemIndex())];
        ReportRichEdit.Lines.Add(name + "\t" + AlignmentDigit(StrLCompFunction));
    }
    if (const std::optional<std::string> stem = FindSharedAlignmentStem(ReportRichEdit.Lines)) {
        AlignCheckEdit.SetText(*stem);
        AlignCheckEdit.SetColor(clRed);
    }
}
