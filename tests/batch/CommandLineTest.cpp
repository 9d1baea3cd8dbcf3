// The switches of an unattended run, acted on when the posted message
// arrives.
#include "BatchFixture.h"

#include <memory>

namespace {

// Two header lines and one blank line, which BlocksIn counts as one block.
const std::string EarlierBlock = "earlier header 1\r\nearlier header 2\r\n\r\n";

// A window started with the given command line in the fixture's folder,
// where both results files hold an earlier run's block.
struct StartedWindow {
    // FormCreate does no more than post the message; the switches act in Deliver. The earlier
    // blocks are therefore in place before any clearing or batch starts.
    explicit StartedWindow(std::vector<std::string> parameters)
    {
        form.CommandLine = ReadProgramOptions(parameters, true);
        view.Bind(form);
        form.FormCreate(&form);
        EXPECT_EQ(view.Posted, std::vector<int>{CommandLineMessage});
        WriteWholeFile(form.ValidationFileName, EarlierBlock);
        WriteWholeFile(form.BenchmarkFileName, EarlierBlock);
    }
    // What the message loop does with the posted message; answers what
    // the run wrote to standard output.
    std::string Deliver()
    {
        testing::internal::CaptureStdout();
        // The dispatch goes through HandleEvent, so a failing batch ends up in view.Errors and the
        // capture below is still closed.
        form.HandleEvent([&] { form.DispatchMessage(CommandLineMessage); });
        return testing::internal::GetCapturedStdout();
    }
    TMainForm form;
    RecordingView view;
};

class CommandLineTest : public BatchFixture {
protected:
    // Each block ends with a blank line, so blank lines are counted; a missing file has 0 blocks.
    static std::size_t BlocksIn(const std::string& name)
    {
        if (!std::filesystem::exists(name))
            return 0;
        const std::vector<std::string> lines = FileLines(name);
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), ""));
    }
};

TEST_F(CommandLineTest, TheSwitchesDecideWhatRuns)
{
    const struct {
        std::vector<std::string> Parameters;
        std::size_t ValidationBlocks, BenchmarkBlocks;
        int ReportLines;
        bool Ends;
    } cases[] = {
        {{"/C"}, 0, 0, 0, false},
        {{"/C", "/B"}, 0, 1, 12, true},
        {{"-b", "-c"}, 0, 1, 12, true},
        {{"/B", "/V"}, 1, 2, 12, true},
        {{"-v", "/V", "results.txt"}, 2, 1, 8, true},
        {{"/Validate"}, 1, 1, 0, false},
        {{"V"}, 1, 1, 0, false},
        {{"--B", "/B:", "/Bench", "B"}, 1, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Parameters));
        StartedWindow run(c.Parameters);
        run.Deliver();

        EXPECT_TRUE(run.view.Errors.empty());
        EXPECT_EQ(BlocksIn(run.form.ValidationFileName), c.ValidationBlocks);
        EXPECT_EQ(BlocksIn(run.form.BenchmarkFileName), c.BenchmarkBlocks);
        EXPECT_EQ(run.form.ReportRichEdit.Lines.Count(), c.ReportLines);
        EXPECT_EQ(run.form.Closed(), c.Ends);
        std::filesystem::remove(run.form.ValidationFileName);
        std::filesystem::remove(run.form.BenchmarkFileName);
    }
}

TEST_F(CommandLineTest, ABatchPaintsTheWindowFirstAndEchoesItsReport)
{
    StartedWindow run({"/B"});
    const std::string echoed = run.Deliver();

    EXPECT_EQ(run.view.MessageRounds, 1);
    EXPECT_TRUE(run.form.Enabled());
    EXPECT_TRUE(run.form.Closed());
    // Each line as it was appended, in candidate order, before the
    // report's ordering moved it; then where the results went.
    std::vector<std::string> lines;
    std::istringstream stream(echoed);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    // Twelve report lines and the closing message. The echo follows candidate order, while the
    // report has since been sorted by total, so both lists are sorted before they are compared.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines.back(), "Results written to " + (Folder / run.form.BenchmarkFileName).string());
    lines.pop_back();
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, lines[i].find('\t')), run.form.FunctionSelectionRadioGroup.Items()[i]);
    std::vector<std::string> report;
    for (int i = 0; i < run.form.ReportRichEdit.Lines.Count(); ++i)
        report.push_back(run.form.ReportRichEdit.Lines.Get(i));
    std::sort(lines.begin(), lines.end());
    std::sort(report.begin(), report.end());
    EXPECT_EQ(lines, report);
}

TEST_F(CommandLineTest, ABatchThatFailsLeavesTheWindowOpenAndEnabled)
{
    StartedWindow run({"/B"});
    // The constructor wrote a file of this name, which has to go before a directory can take its
    // place and make the write fail.
    std::filesystem::remove(run.form.BenchmarkFileName);
    std::filesystem::create_directory(run.form.BenchmarkFileName);
    const std::string echoed = run.Deliver();

    ASSERT_EQ(run.view.Errors.size(), 1u);
    EXPECT_EQ(run.view.Errors[0], "Cannot create file \"" + run.form.BenchmarkFileName + "\". Is a directory");
    EXPECT_FALSE(run.form.Closed());
    EXPECT_TRUE(run.form.Enabled());
    EXPECT_EQ(echoed.find("Results written"), std::string::npos);
    // The echo belongs to the unattended batch only.
    testing::internal::CaptureStdout();
    // A line added after the failed batch must not reach standard output, so the echo has to end
    // on the failure path too.
    run.form.ReportRichEdit.Lines.Add("by hand");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(CommandLineTest, SwitchCWhenNeitherFileExistsDoesNothing)
{
    StartedWindow run({"/c"});
    std::filesystem::remove(run.form.ValidationFileName);
    std::filesystem::remove(run.form.BenchmarkFileName);
    // Missing files are no error for the switch: nothing is printed, nothing is reported and no
    // empty file is created in their place.
    EXPECT_EQ(run.Deliver(), "");
    EXPECT_TRUE(run.view.Errors.empty());
    EXPECT_FALSE(run.form.Closed());
    EXPECT_TRUE(std::filesystem::is_empty(Folder));
}

}  // namespace
