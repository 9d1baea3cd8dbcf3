// Saving the report through the save dialog, and printing it.
#include "BatchFixture.h"

#include "platform/ExecutableName.h"
#include "ui/console/ConsoleView.h"

namespace {

// Remembers the print job it was given.
class PrintingView : public RecordingView {
public:
    // Keeps copies, so a test can compare the job after the click has returned.
    void Print(const std::string& jobTitle, const std::vector<std::string>& lines) override
    {
        JobTitle = jobTitle;
        JobLines = lines;
    }
    std::string JobTitle;
    std::vector<std::string> JobLines;
};

class ReportExportTest : public BatchFixture {
protected:
    // The fixture's own set-up runs first; the report lines are added to the form after it.
    void SetUp() override
    {
        BatchFixture::SetUp();
        // One row with timings and one failed row, with tabs between the fields. The tests below
        // expect both to be exported with those tabs intact.
        for (const char* line : {"StrLComp_XQZ_PAS_1_a\t4\t10\t20\t30\t60", "StrLCompRTL_b\t8\tFailed\t9999\t9999\t9999"})
            form.ReportRichEdit.Lines.Add(line);
    }
};

TEST_F(ReportExportTest, TheDialogProposesTheResultsFileInTheProgramsFolder)
{
    // The answer has to be set before the click, because the dialog is answered while the click is
    // handled. False stands for cancelling.
    view.SaveDialogAnswer = false;
    form.SaveReportSpeedButton.Click();

    EXPECT_EQ(form.SaveDialog.Filter, "Text files (*.txt)|*.TXT");
    EXPECT_EQ(form.SaveDialog.InitialDir, ExecutableFolder());
    EXPECT_EQ(form.SaveDialog.FileName, form.ResultsFileName);
    EXPECT_EQ(form.SaveDialog.DefaultExt, "");
    EXPECT_TRUE(form.SaveDialog.OverwritePrompt);
    EXPECT_TRUE(form.SaveDialog.HideReadOnly);
    EXPECT_TRUE(form.SaveDialog.EnableSizing);
    // Cancelling writes nothing and is no error.
    EXPECT_TRUE(std::filesystem::is_empty(Folder));
    EXPECT_TRUE(view.Errors.empty());
}

TEST_F(ReportExportTest, ConfirmingWritesOneLinePerReportLineUnderTheNameAsTyped)
{
    view.SaveDialogAnswer = true;
    // The name has no extension on purpose: with the empty DefaultExt checked above, nothing may
    // be appended to it.
    view.SaveDialogChoice = (Folder / "report without extension").string();
    // The file exists beforehand with other content. The exact comparison below therefore also
    // shows that the old text is replaced and not appended to.
    WriteWholeFile(view.SaveDialogChoice, "an older report that the user chose to replace\r\n");
    form.SaveReportSpeedButton.Click();

    EXPECT_EQ(ReadWholeFile(view.SaveDialogChoice),
              "StrLComp_XQZ_PAS_1_a\t4\t10\t20\t30\t60\r\nStrLCompRTL_b\t8\tFailed\t9999\t9999\t9999\r\n");
    // A single entry in the folder shows that no second file, such as one with an added extension,
    // was written beside the chosen one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder), {}), 1);
}

TEST_F(ReportExportTest, ASaveThatFailsShowsTheFileError)
{
    view.SaveDialogAnswer = true;
    // The folder "gone" is never created, so creating a file in it must fail.
    view.SaveDialogChoice = (Folder / "gone" / "report.txt").string();
    // The click runs inside HandleEvent, as it would from a message loop, and the failure is then
    // expected as one entry in the view's errors instead of an exception reaching the test.
    form.HandleEvent([&] { form.SaveReportSpeedButton.Click(); });
    ASSERT_EQ(view.Errors.size(), 1u);
    EXPECT_EQ(view.Errors[0], "Cannot create file \"" + view.SaveDialogChoice + "\". No such file or directory");
}

TEST_F(ReportExportTest, PrintingSendsTheWholeReportAsOneJob)
{
    PrintingView printer;
    // The view must be bound before the click, since the form hands the print job to the view it
    // is bound to.
    printer.Bind(form);
    form.PrintReportSpeedButton.Click();
    EXPECT_EQ(printer.JobTitle, "StrLComp Report");
    EXPECT_EQ(printer.JobLines, ReportLines());
}

TEST_F(ReportExportTest, WithoutAPrinterThePrinterErrorIsShown)
{
    ConsoleView console;
    console.Bind(form);
    // Capturing starts before the click, because the console view writes the error to stderr while
    // the event is handled. Reading the captured text below also ends the capture.
    testing::internal::CaptureStderr();
    form.HandleEvent([&] { form.PrintReportSpeedButton.Click(); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "There is no default printer currently selected\n");
    EXPECT_EQ(console.ErrorsShown(), 1);
}

}  // namespace
