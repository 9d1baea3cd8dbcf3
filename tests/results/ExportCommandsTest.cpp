// --json and --csv beside an unattended batch, and the window's export:
// the files land next to the results file, never instead of it.
#include "tests/batch/BatchFixture.h"

#include "platform/IsoDateTime.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// An export's lines, which end in LF alone.
std::vector<std::string> ExportLines(const std::string& name)
{
    const std::string content = ReadWholeFile(name);
    EXPECT_EQ(content.find('\r'), std::string::npos) << name;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = content.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(content.substr(start, end - start));
    EXPECT_EQ(start, content.size()) << name << " ends without LF";
    return lines;
}

class ExportCommandsTest : public BatchFixture {
protected:
    // Runs the unattended batch with these parameters; answers its output.
    std::string RunBatch(std::vector<std::string> parameters)
    {
        form.CommandLine = ReadProgramOptions(parameters, true);
        testing::internal::CaptureStdout();
        form.HandleEvent([&] { form.DispatchMessage(CommandLineMessage); });
        return testing::internal::GetCapturedStdout();
    }
    std::size_t BenchmarkBlockLines() const { return FileLines(form.BenchmarkFileName).size(); }
};

TEST_F(ExportCommandsTest, JsonAndCsvFollowTheBatchBesideItsResultsFile)
{
    const std::string output = RunBatch({"/B", "--json=a.json", "--csv", "a.csv"});
    ASSERT_TRUE(view.Errors.empty()) << view.Errors[0];
    EXPECT_TRUE(form.Closed());
    // Two header lines, twelve report lines, the empty line.
    EXPECT_EQ(BenchmarkBlockLines(), 15u);
    EXPECT_NE(output.find("Results exported to " + (Folder / "a.json").string()), std::string::npos) << output;
    EXPECT_NE(output.find("Results exported to " + (Folder / "a.csv").string()), std::string::npos) << output;

    const Json json = Json::parse(ReadWholeFile("a.json"));
    EXPECT_EQ(json.at("benchmarks").size(), 12u * 3 * (5 + 4));
    EXPECT_TRUE(json.at("validations").empty());
    // The same context as the block: the machine of the file name, the
    // date of its header line.
    const std::string tag = json.at("context").at("machine_tag");
    EXPECT_TRUE(form.BenchmarkFileName.ends_with("_" + tag + ".txt")) << tag;
    EXPECT_EQ(FileLines(form.BenchmarkFileName)[0],
              "[" + form.BatchContext.DateText + " " + form.BatchContext.TimeText + "] Running \"" +
                  form.BatchContext.Executable + "\" benchmark version " + form.BatchContext.Version +
                  " with compiler settings: \"" + form.BatchContext.CompilerSettings + "\".");
    // The machine as the batch started on it, not as it is after the batch.
    const Json& context = json.at("context");
    EXPECT_EQ(context.at("date"), IsoDateTimeText(form.BatchStart.Start));
    EXPECT_LE(form.BatchStart.Start, form.ReportRichEdit.Lines.Records().front().Moment);
    ASSERT_EQ(context.at("machine_checks").size(), form.BatchStart.MachineChecks.size());
    for (const MachineCheck& check : form.BatchStart.MachineChecks)
        EXPECT_EQ(context.at("machine_checks").at(check.Name).at("found"), check.Found) << check.Name;
    EXPECT_EQ(context.at("load_avg"), Json(form.BatchStart.LoadAverages));
    // The fixture's runs are quick ones, and say so.
    EXPECT_EQ(context.at("quick_run"), true);

    const std::vector<std::string> rows = ExportLines("a.csv");
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_TRUE(rows[0].starts_with("kind,candidate,alignment_digit,verdict,Benchmark1_scaled_time"));
}

TEST_F(ExportCommandsTest, AnExportThatCannotBeWrittenIsAFileErrorAndItsDataIsKept)
{
    // Its folder goes away during the batch, after the check at the start.
    testing::internal::CaptureStderr();
    RunBatch({"/B", "--json=no-such-folder/a.json", "--csv=a.csv"});
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_EQ(view.Errors.size(), 1u);
    EXPECT_NE(view.Errors[0].find("no-such-folder/a.json"), std::string::npos) << view.Errors[0];
    EXPECT_EQ(BenchmarkBlockLines(), 15u);
    // Every timed run is kept beside the results file, under a name that is said.
    const std::string kept = std::filesystem::path(form.BenchmarkFileName).stem().string() + "_a.json";
    EXPECT_NE(errors.find("the results meant for no-such-folder/a.json were written to " + (Folder / kept).string()),
              std::string::npos)
        << errors;
    EXPECT_EQ(Json::parse(ReadWholeFile(kept)).at("benchmarks").size(), 12u * 3 * (5 + 4));
    // The other export is still written, and the run ends.
    EXPECT_EQ(ExportLines("a.csv").size(), 13u);
    EXPECT_TRUE(form.Closed());
}

TEST_F(ExportCommandsTest, AnExportNeverReplacesAResultsFile)
{
    RunBatch({"/B", "--csv=" + form.BenchmarkFileName});
    ASSERT_EQ(view.Errors.size(), 1u);
    EXPECT_NE(view.Errors[0].find("results file"), std::string::npos) << view.Errors[0];
    const std::vector<std::string> lines = FileLines(form.BenchmarkFileName);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_TRUE(lines[0].starts_with("[")) << lines[0];
}

TEST_F(ExportCommandsTest, TheWindowExportsTheReportAsItStands)
{
    form.BenchmarkAllButton.Click();
    form.CleanResultsButtonClick(nullptr);
    form.ClearButtonClick(nullptr);
    form.FunctionSelectionRadioGroup.SetItemIndex(7);
    form.BenchmarkButton.Click();

    view.SaveDialogAnswer = true;
    view.SaveDialogChoice = (Folder / "window").string();
    form.ExportResultsSpeedButton.Click();
    const Json json = Json::parse(ReadWholeFile(Folder / "window.json"));
    ASSERT_EQ(json.at("benchmarks").size(), 27u);
    EXPECT_EQ(json.at("benchmarks")[0].at("name"), form.FunctionSelectionRadioGroup.Items()[7] + "/Benchmark1");

    view.SaveDialogChoice = (Folder / "window.CSV").string();
    form.ExportResultsSpeedButton.Click();
    EXPECT_EQ(ExportLines((Folder / "window.CSV").string()).size(), 2u);

    // Every format is offered; a name without an extension takes the chosen one's.
    EXPECT_EQ(view.SaveDialogFilterShown, "JSON files (*.json)|*.json|CSV files (*.csv)|*.csv");
    view.SaveDialogChoice = (Folder / "chosen").string();
    view.SaveDialogFilterChoice = 2;
    form.ExportResultsSpeedButton.Click();
    EXPECT_EQ(ExportLines((Folder / "chosen.csv").string()).size(), 2u);
    view.SaveDialogFilterChoice = 0;

    // Cancelled: nothing is written.
    view.SaveDialogAnswer = false;
    view.SaveDialogChoice = (Folder / "cancelled.json").string();
    form.ExportResultsSpeedButton.Click();
    EXPECT_FALSE(std::filesystem::exists(Folder / "cancelled.json"));
    EXPECT_TRUE(view.Errors.empty());
}

}  // namespace
