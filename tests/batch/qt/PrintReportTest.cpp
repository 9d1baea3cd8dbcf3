// The print button on a real print queue, and without one.
#include "PrivatePrintServer.h"

#include "QtFormFixture.h"
#include "tests/support/WholeFile.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// The text of the PDF that the queue wrote.
std::string PrintedText(const std::string& printed)
{
    // The text goes beside the printout, into the server's folder, and disappears with it.
    const std::string text = printed + ".txt";
    const std::string convert = "pdftotext -layout '" + printed + "' '" + text + "'";
    // A failed conversion gives an empty text, which the caller rejects before it searches for
    // lines.
    if (std::system(convert.c_str()) != 0)
        return {};
    return ReadWholeFile(text);
}

class PrintReportTest : public QtFormFixture {
protected:
    // Clicks the print button; answers what the error box said, if one opened.
    std::string ClickPrint()
    {
        // Stays empty when no message box opens, so an empty answer means that printing raised no
        // error.
        std::string shown;
        ClickAnswering(form.PrintReportSpeedButton, [&](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                // The text is copied before the box is closed, and closing it lets the click
                // finish.
                shown = box->text().toStdString();
                box->accept();
            }
        });
        return shown;
    }
};

TEST_F(PrintReportTest, TheReportIsOneJobTitledStrLCompReportPageAfterPage)
{
    // The server comes before Start() because its constructor sets CUPS_SERVER, which has to be in
    // place when the window's print support looks for a printer.
    PrivatePrintServer server;
    if (!server.Trouble().empty())
        GTEST_SKIP() << "no print queue can be set up here: " << server.Trouble();
    ASSERT_TRUE(server.AddDefaultPdfPrinter());
    Start();
    // More lines than one page holds.
    for (int i = 0; i < 150; ++i)
        form.ReportRichEdit.Lines.Add("StrLComp_XQZ_PAS_1_" + std::string(1, char('a' + i % 4)) + "\t4\t" +
                                      std::to_string(1000 + i) + "\t20\t30\t" + std::to_string(2050 + i));

    EXPECT_EQ(ClickPrint(), "");
    // The job runs in the server after the click has returned. Reading the log or the output
    // before it completes could find only part of the pages.
    ASSERT_TRUE(server.WaitForCompletedJobs(1));

    const std::vector<PrivatePrintServer::LoggedPage> log = server.PageLog();
    ASSERT_FALSE(log.empty());
    // The same job id on every logged page shows that the report was not split into one job per
    // page.
    for (const auto& page : log) {
        EXPECT_EQ(page.JobId, log.front().JobId);
        EXPECT_EQ(page.JobName, "StrLComp Report");
    }
    const std::string text = PrintedText(server.OutputFile());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find("StrLComp Report"), std::string::npos) << "the title is not printed";
    // Every line, in order, its fields apart; the pages break between lines.
    std::size_t at = 0;
    // Each search begins behind the previous match, so a missing line or a wrong order fails. For
    // i = 5 the line ends in "b" and carries 1005 and 2055.
    for (int i = 0; i < 150; ++i) {
        // The layout conversion shows the gaps between fields as blanks of varying number, so one
        // or more are accepted, but fields that run together are not.
        const std::regex line("StrLComp_XQZ_PAS_1_" + std::string(1, char('a' + i % 4)) + " +4 +" +
                              std::to_string(1000 + i) + " +20 +30 +" + std::to_string(2050 + i));
        std::smatch match;
        const std::string rest = text.substr(at);
        ASSERT_TRUE(std::regex_search(rest, match, line)) << "line " << i << " in:\n" << rest.substr(0, 400);
        // The match position counts from the start of rest, so it is added to the offset in the
        // whole text.
        at += static_cast<std::size_t>(match.position(0) + match.length(0));
    }
    // pdftotext ends each page with a form feed, so two of them mean at least two pages.
    EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 2) << "one page held all";
}

TEST_F(PrintReportTest, WithoutAPrinterThePrinterErrorIsShown)
{
    // A print server without any queue.
    PrivatePrintServer server;
    if (!server.Trouble().empty())
        GTEST_SKIP() << "no print server can be set up here: " << server.Trouble();
    Start();
    // A report line exists, so the message comes from the lack of a printer and not from an empty
    // report.
    form.ReportRichEdit.Lines.Add("StrLCompRTL_a\tC\tPassed");
    EXPECT_EQ(ClickPrint(), "There is no default printer currently selected");
}

}  // namespace
