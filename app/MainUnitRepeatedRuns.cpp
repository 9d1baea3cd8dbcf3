// Commands that run the benchmark, or the candidate selection, many times
// in a row and leave their results in the report.
#include "app/MainUnit.h"

#include "analysis/AlignmentCheck.h"
#include "candidates/CandidateTable.h"
#include "candidates/StrLCompFunction.h"

#include <optional>
#include <string>

namespace {
constexpr int SpreadTestRuns = 20;
constexpr int BenchTestCycles = 5;

// Runs the benchmarks of a repeated-run command and keeps count of those
// whose kept runs were disturbed: each is named in a warning as it ends,
// the count in a last warning and in the command button's hint, so that
// a wide spread can be told from a restless machine.
class DisturbanceTally {
public:
    DisturbanceTally(TMainForm& form, TButton& button, std::string command, int benchmarks)
        : Form(form), Button(button), Command(std::move(command)), Benchmarks(benchmarks)
    {
    }

    void Benchmark()
    {
        ++Run;
        const std::size_t mark = Form.ReportRichEdit.Lines.AddedCount();
        Form.BenchmarkButtonClick(&Form.BenchmarkButton);
        const std::string warning = Form.BenchmarkDisturbanceSince(mark);
        if (warning.empty())
            return;
        ++Disturbed;
        Form.ShowWarning(Command + " run " + std::to_string(Run) + " of " + std::to_string(Benchmarks) + ": " +
                         warning);
    }

    void Tell()
    {
        const std::string count = std::to_string(Disturbed) + " of " + std::to_string(Run) + " runs disturbed";
        Button.SetHint("Last " + Command + ": " + count);
        if (Disturbed)
            Form.ShowWarning(Command + ": " + count);
    }

private:
    TMainForm& Form;
    TButton& Button;
    std::string Command;
    int Benchmarks;
    int Run = 0;
    int Disturbed = 0;
};

}  // namespace

void TMainForm::SpreadTestButtonClick(TObject*)
{
    DisturbanceTally tally(*this, SpreadTestButton, "Spread Test", SpreadTestRuns);
    for (int run = 0; run < SpreadTestRuns; ++run) {
        tally.Benchmark();
        Repaint();
    }
    tally.Tell();
}

void TMainForm::BenchTestButtonClick(TObject*)
{
    BenchTestButton.SetCaption("Running");
    Repaint();
    DisturbanceTally tally(*this, BenchTestButton, "Bench Test",
                           BenchTestCycles * (static_cast<int>(CandidateTable().size()) + 1));
    const auto benchmarkCandidate = [this, &tally](int index) {
        FunctionSelectionRadioGroup.SetItemIndex(index);
        tally.Benchmark();
        Repaint();
    };
    // Every cycle covers the whole field, then runs the candidate whose
    // index is the cycle number once more, so the first five candidates
    // get a sixth result to spread against.
    for (int cycle = 0; cycle < BenchTestCycles; ++cycle) {
        for (std::size_t index = 0; index < CandidateTable().size(); ++index)
            benchmarkCandidate(static_cast<int>(index));
        benchmarkCandidate(cycle);
    }
    tally.Tell();
    BenchTestButton.SetCaption("Bench Test");
}

void TMainForm::AlignCheckButtonClick(TObject*)
{
    AlignCheckEdit.SetText("");
    AlignCheckEdit.SetColor(clGreen);
    Repaint();
    for (std::size_t index = 0; index < CandidateTable().size(); ++index) {
        FunctionSelectionRadioGroup.SetItemIndex(static_cast<int>(index));
        const std::string& name =
            FunctionSelectionRadioGroup.Items()[static_cast<std::size_t>(FunctionSelectionRadioGroup.ItemIndex())];
        ReportRichEdit.Lines.Add(name + "\t" + AlignmentDigit(StrLCompFunction));
    }
    if (const std::optional<std::string> stem = FindSharedAlignmentStem(ReportRichEdit.Lines)) {
        AlignCheckEdit.SetText(*stem);
        AlignCheckEdit.SetColor(clRed);
    }
}
