// The chart of the report: in its own window (the chart picture button)
// and as a file after an unattended batch (--chart).
#include "app/MainUnitChart.h"

#include "app/MainUnit.h"
#include "charts/ChartBuilding.h"
#include "charts/ChartFiles.h"
#include "charts/ChartSamples.h"
#include "platform/ConsoleOutput.h"
#include "platform/Exceptions.h"
#include "platform/ExecutableName.h"
#include "platform/IsoDateTime.h"
#include "sysinfo/SystemInfoUnit.h"
#include "ui/View.h"

#include <ctime>
#include <filesystem>

namespace {

// Draws the chart at the size that keeps its names readable, and tells
// where it went.
void WriteChart(View& view, const ChartModel& chart, const std::string& path)
{
    const ChartSize size = DefaultChartSize(chart);
    view.WriteChartFile(chart, path, size.Width, size.Height);
    WriteOutputLine("Chart written to " + std::filesystem::absolute(path).string());
}

}  // namespace

bool WriteComparisonChart(View& view, const std::vector<ComparedSource>& sources,
                          const std::vector<std::string>& paths)
{
    ChartModel chart = ChartOfComparison(sources);
    chart.Caption = "compared " + IsoDateTimeText(std::time(nullptr)).substr(0, 10) + " by " + ExecutableFileName() +
                    " " + ProgramVersionText();
    bool written = true;
    for (const std::string& path : paths) {
        try {
            WriteChart(view, chart, path);
        } catch (const Exception& error) {
            WriteErrorLine("strlcomp-bench: " + error.Message());
            written = false;
        }
    }
    return written;
}

bool WriteCountsChart(View& view, const ChartModel& chart, const std::string& path)
{
    try {
        WriteChart(view, chart, path);
        return true;
    } catch (const Exception& error) {
        WriteErrorLine("strlcomp-bench: " + error.Message());
        return false;
    }
}

ChartModel TMainForm::ChartOfReport() const
{
    const std::vector<std::string>& names = FunctionSelectionRadioGroup.Items();
    const int index = FunctionSelectionRadioGroup.ItemIndex();
    const std::string current =
        index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(index)] : "";
    return ChartOfSamples(SamplesOf(ReportRichEdit.Lines.Records()), names, current);
}

void TMainForm::ChartSpeedButtonClick(TObject*)
{
    View* view = AttachedView();
    if (!view)
        throw Exception(ChartsMissingMessage);
    view->ShowChart([this] { return ChartOfReport(); });
}

void TMainForm::WriteChartOfReport(const std::string& path)
{
    View* view = AttachedView();
    if (!view)
        throw Exception(ChartsMissingMessage);
    RefuseResultsFile(path, "a chart");
    // An unattended batch selects its last candidate only because it walks
    // them all: nobody chose it, so nothing is marked.
    ChartModel chart = ChartOfSamples(SamplesOf(ReportRichEdit.Lines.Records()), FunctionSelectionRadioGroup.Items(), "");
    chart.Caption = BatchContext.MachineTag + ", " + BatchContext.IsoDateTime.substr(0, 10) + ", " +
                    BatchContext.Executable + " " + BatchContext.Version;
    WriteChart(*view, chart, path);
}
