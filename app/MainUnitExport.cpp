// The export of the report's records for other tools: the toolbar button
// and the check that keeps exports off the results files.
#include "app/MainUnit.h"

#include "app/MainUnitDialogFolders.h"
#include "app/MainUnitTitle.h"
#include "platform/Exceptions.h"
#include "platform/ExecutableName.h"
#include "platform/TextFiles.h"
#include "runner/MachineContext.h"

#include <filesystem>

namespace {

// The export's filters, in the order of the dialog's filter index.
constexpr const char* ExportFilter = "JSON files (*.json)|*.json|CSV files (*.csv)|*.csv";
constexpr const char* ExportExtensions[] = {".json", ".csv"};

// A name without an extension takes the one of the chosen filter, so that
// the format follows the user's choice.
std::string WithExportExtension(const std::string& fileName, int filterIndex)
{
    if (std::filesystem::path(fileName).has_extension())
        return fileName;
    return fileName + (filterIndex == 2 ? ExportExtensions[1] : ExportExtensions[0]);
}

}  // namespace

void TMainForm::RefuseResultsFile(const std::string& fileName, const char* output) const
{
    for (const std::string* resultsFile : {&ValidationFileName, &BenchmarkFileName})
        if (SameFile(fileName, *resultsFile))
            throw EFileError(0, "Cannot create file \"" + fileName + "\". It is the results file \"" +
                                    *resultsFile + "\", which " + output + " never replaces");
}

void TMainForm::ExportResults(const std::string& fileName, const ResultsWriter& writer, const ResultsContext& context)
{
    RefuseResultsFile(fileName, "an export");
    SaveResultsFile(fileName, writer, context, ReportRichEdit.Lines.Records());
}

void TMainForm::ExportResultsSpeedButtonClick(TObject*)
{
    SaveDialog.Filter = ExportFilter;
    SaveDialog.FilterIndex = 1;
    SaveDialog.InitialDir = ExportStartFolder(ExecutableFolder());
    SaveDialog.FileName = std::filesystem::path(ResultsFileName).replace_extension(".json").string();
    SaveDialog.DefaultExt.clear();
    if (!SaveDialog.Execute())
        return;
    const std::string fileName = WithExportExtension(SaveDialog.FileName, SaveDialog.FilterIndex);
    ExportResults(fileName, *ExportWriterFor(fileName),
                  GatherResultsContext(ComposeMachineTag(HostTarget, HostCpu), TakeBatchConditions()));
}
