// The export of the report's records for other tools: the toolbar button
// and the check that keeps exports off the results files.
#include "app/MainUnit.h"

#include "app/MainUnitDialogFolders.h"
#include "app/MainUnitTitle.h"
#include "platform/Exceptions.h"
#include "platform/ExecutableName.h"
#include "platform/TextFiles.h"
#include "results/ExportFormats.h"
#include "runner/MachineContext.h"

#include <filesystem>

namespace {

// Every export format, in the order of the dialog's filter index.
std::string ExportFilter()
{
    std::string filter;
    for (const ExportFormat& format : ExportFormats())
        filter += (filter.empty() ? "" : "|") + std::string(format.DialogFilter);
    return filter;
}

// A name without an extension takes the one of the chosen filter, so that
// the format follows the user's choice.
std::string WithExportExtension(const std::string& fileName, int filterIndex)
{
    if (std::filesystem::path(fileName).has_extension())
        return fileName;
    const std::span<const ExportFormat> formats = ExportFormats();
    const std::size_t chosen = filterIndex >= 1 && static_cast<std::size_t>(filterIndex) <= formats.size()
                                   ? static_cast<std::size_t>(filterIndex - 1)
                                   : 0;
    return fileName + std::string(formats[chosen].Extension);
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
    SaveDialog.Filter = ExportFilter();
    SaveDialog.FilterIndex = 1;
    SaveDialog.InitialDir = ExportStartFolder(ExecutableFolder());
    SaveDialog.FileName = std::filesystem::path(ResultsFileName).replace_extension(ExportFormats().front().Extension).string();
    SaveDialog.DefaultExt.clear();
    if (!SaveDialog.Execute())
        return;
    const std::string fileName = WithExportExtension(SaveDialog.FileName, SaveDialog.FilterIndex);
    ExportResults(fileName, *ExportFormatFor(fileName).MakeWriter(),
                  GatherResultsContext(ComposeMachineTag(HostTarget, HostCpu), TakeBatchConditions()));
}
