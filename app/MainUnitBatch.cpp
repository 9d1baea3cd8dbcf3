// "Benchmark All", "Validate All" and the two toolbar buttons that export
// the report.
#include "app/MainUnitBatch.h"

#include "app/MainUnit.h"
#include "candidates/CandidateTable.h"
#include "platform/Exceptions.h"
#include "platform/ExecutableName.h"
#include "platform/LocaleDateTime.h"
#include "platform/TextFiles.h"
#include "platform/ThreadPriority.h"
#include "sysinfo/SystemInfoUnit.h"
#include "ui/View.h"

#include <ctime>

namespace {

// The four reference copies come first in the list; validating them would
// compare the reference with itself.
constexpr int FirstValidatedCandidate = 4;

// Selects each candidate from `first` on, as a user would, and runs the
// single-candidate command through its button. The command records its own
// failures, so the loop always completes.
void RunForEachCandidate(TMainForm& form, int first, TButton& command)
{
    for (int index = first; index < CandidateCount; ++index) {
        form.FunctionSelectionRadioGroup.SetItemIndex(index);
        command.Click();
        form.Repaint();
    }
}

// Adds the block of this batch to its results file: the file's earlier
// blocks, the two header lines, the whole report, an empty line.
void AppendResultsBlock(TMainForm& form, const std::string& fileName, const char* batchWord)
{
    if (!form.ResultsFileLines)
        throw Exception("The results file \"" + fileName + "\" cannot be written: start-up did not complete");
    TStringList& lines = *form.ResultsFileLines;
    // A new file starts empty, never with a block that an earlier batch
    // wrote to the other results file.
    if (FileExists(fileName))
        LoadLinesFromFile(fileName, lines);
    else
        lines.Clear();

    TStringList block;
    const std::string date = ShortDateText(std::time(nullptr));
    const std::string time = LongTimeText(std::time(nullptr));
    block.Add(ResultsHeaderLine1(date, time, ExecutableFileName(), batchWord, ProgramVersionText(),
                                 CompilerSettingsText()));
    const std::string osName = OsNameText();
    const std::string cpuDescription = CpuDescriptionText();
    block.Add(ResultsHeaderLine2(osName, cpuDescription, VendorFeaturesText()));
    for (int i = 0; i < form.ReportRichEdit.Lines.Count(); ++i)
        block.Add(form.ReportRichEdit.Lines.Get(i));
    block.Add("");
    for (const std::string& line : block.Items())
        lines.Add(line);
    // Earlier blocks stay byte for byte as they are, whatever line ends an
    // editor or another system gave them.
    AppendLinesToFile(fileName, block);
}

}  // namespace

std::string ResultsHeaderLine1(const std::string& date, const std::string& time, const std::string& executableName,
                               const std::string& batchWord, const std::string& programVersion,
                               const std::string& compilerSettings)
{
    return "[" + date + " " + time + "] Running \"" + executableName + "\" " + batchWord + " version " +
           programVersion + " with compiler settings: \"" + compilerSettings + "\".";
}

std::string ResultsHeaderLine2(const std::string& osName, const std::string& cpuDescription,
                               const std::string& vendorFeatures)
{
    return "OS: \"" + osName + "\". CPU :\"" + cpuDescription + " / " + vendorFeatures + "\".";
}

void TMainForm::BenchmarkAllButtonClick(TObject*)
{
    BenchmarkAllButton.SetCaption("Running");
    Repaint();
    // Raised for good: later single benchmarks profit from it too.
    RaiseThreadPriorityAboveNormal();
    RunForEachCandidate(*this, 0, BenchmarkButton);
    BenchmarkAllButton.SetCaption("Benchmark All");
    AppendResultsBlock(*this, BenchmarkFileName, "benchmark");
}

void TMainForm::ValidateAllButtonClick(TObject*)
{
    ValidateAllButton.SetCaption("Running");
    Repaint();
    RunForEachCandidate(*this, FirstValidatedCandidate, ValidateButton);
    ValidateAllButton.SetCaption("Validate All");
    AppendResultsBlock(*this, ValidationFileName, "validation");
}

void TMainForm::SaveReportSpeedButtonClick(TObject*)
{
    SaveDialog.Filter = "Text files (*.txt)|*.TXT";
    SaveDialog.InitialDir = ExecutableFolder();
    SaveDialog.FileName = ResultsFileName;
    // A name typed without an extension is used as typed.
    SaveDialog.DefaultExt.clear();
    if (SaveDialog.Execute())
        SaveLinesToFile(SaveDialog.FileName, ReportRichEdit.Lines);
}

void TMainForm::PrintReportSpeedButtonClick(TObject*)
{
    View* view = AttachedView();
    if (!view)
        throw Exception("There is no default printer currently selected");
    std::vector<std::string> lines;
    for (int i = 0; i < ReportRichEdit.Lines.Count(); ++i)
        lines.push_back(ReportRichEdit.Lines.Get(i));
    view->Print("StrLComp Report", lines);
}
