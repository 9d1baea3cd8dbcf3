// The chart window's Counts tab: the counts it is given, and a count run
// started from its button that the user cancels.
#include "platform/CallgrindLaunch.h"
#include "tests/charts/qt/ChartWindowFixture.h"
#include "tests/support/WholeFile.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Hands the chart window counts through ShowCounts, then starts a real count run through its
// button, both on the window that the fixture has opened. What the first test expects is searched
// for in the text of the saved SVG. The second needs valgrind on the PATH and has to act while
// click() is still at work, so a timer does the cancelling.
class ChartWindowCountsTest : public ChartWindowFixture {
protected:
    ChartWindowCountsTest() : ChartWindowFixture("chart-counts") {}
};

TEST_F(ChartWindowCountsTest, CountsGivenToTheWindowShowInItsCountsTab)
{
    Window->ShowCounts({{"StrLComp_XQZ_IA32_1_a", {19.4, 203.1, 17.6}}, {"StrLCompRTL_a", {44.3, 87.6, 40.5}}});
    EXPECT_EQ(Window->Page(), ChartPage::Counts);
    Window->SaveChartAs((Folder / "counts.svg").string());
    const std::string svg = ReadWholeFile(Folder / "counts.svg");
    EXPECT_NE(svg.find("StrLComp_XQZ_IA32_1_a"), std::string::npos);
    EXPECT_NE(svg.find("Estimated cycles per call"), std::string::npos);
}

TEST_F(ChartWindowCountsTest, ACountThatTheUserCancelsShowsNothing)
{
    const char* path = std::getenv("PATH");
    if (FindValgrind(path ? path : "").empty())
        GTEST_SKIP() << ValgrindMissingText;
    bool progressShown = false;
    // Cancel as soon as the progress dialog stands.
    QTimer cancel;
    // A QTimer fires only while events are processed, so this runs from inside the click() below,
    // where the test itself cannot reach the dialog.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible()) {
                progressShown = true;
                dialog->cancel();
            }
    });
    // The timer repeats every 50 ms, because the dialog may not be visible at the first tick.
    cancel.start(50);
    Window->SetCountingProgram({STRLCOMP_TOOL, "--instructions", "--filter=StrLCompRTL_a"});
    Window->CountButton()->click();
    cancel.stop();
    EXPECT_TRUE(progressShown);
    EXPECT_NE(Window->Page(), ChartPage::Counts);
}

}  // namespace
