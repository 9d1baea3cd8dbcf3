// The chart window as a desktop user meets it: where it opens, and its
// chart saved as a picture through its own button.
#include "results/MeasurementRecord.h"
#include "tests/charts/qt/ChartWindowFixture.h"
#include "tests/support/WholeFile.h"

#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Checks where the chart window stands against the main window, and the pictures it writes, both
// directly through SaveChartAs and through the file dialog behind its button. FillForm runs during
// the fixture's SetUp, before the window opens, so the record added there is already in the form
// and its name can be looked for in the saved SVG. Pictures go to Folder, which TearDown removes
// with all its contents.
class ChartWindowPlacesAndSavesTest : public ChartWindowFixture {
protected:
    ChartWindowPlacesAndSavesTest() : ChartWindowFixture("chart-window") {}
    void FillForm() override { form.AddReportLine(ValidationRecord("StrLComp_XQZ_PAS_1_a", "4", 0, true)); }
};

TEST_F(ChartWindowPlacesAndSavesTest, TheChartOpensBesideTheMainWindowOrCentredOnIt)
{
    const QRect main = view->Window()->frameGeometry();
    const QRect chart = Window->frameGeometry();
    // Centred up to the frames that the window manager draws.
    const bool centred = (chart.center() - main.center()).manhattanLength() <= 16;
    // Either is enough: no overlap at all, or centres whose horizontal and vertical offsets add up
    // to at most 16 pixels, as 10 and 6 do.
    EXPECT_TRUE(!chart.intersects(main) || centred)
        << "chart at " << chart.x() << "," << chart.y() << " over the main window at " << main.x() << "," << main.y();
}

TEST_F(ChartWindowPlacesAndSavesTest, ThePageShownIsSavedAsSvgOrPng)
{
    Window->SaveChartAs((Folder / "verdicts.svg").string());
    const std::string svg = ReadWholeFile(Folder / "verdicts.svg");
    EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 40);
    EXPECT_NE(svg.find("StrLComp_XQZ_PAS_1_a"), std::string::npos);
    Window->SaveChartAs((Folder / "verdicts.png").string());
    QImage png;
    ASSERT_TRUE(png.load(QString::fromStdString((Folder / "verdicts.png").string()), "PNG"));
    EXPECT_FALSE(png.isNull());
}

TEST_F(ChartWindowPlacesAndSavesTest, TheSaveButtonAsksForTheNameAndTheChosenKindGivesTheExtension)
{
    bool asked = false;
    QTimer watcher;
    // The modal dialog holds up click() until it closes, so it is answered from a timer that fires
    // meanwhile.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || asked)
            return;
        // Set before the dialog is touched, so that a further tick cannot answer it twice.
        asked = true;
        EXPECT_EQ(dialog->nameFilters(), QStringList({"SVG pictures (*.svg)", "PNG pictures (*.png)"}));
        dialog->selectNameFilter(QStringLiteral("PNG pictures (*.png)"));
        // selectNameFilter does not emit this signal as a user's choice does, so it is sent by
        // hand.
        emit dialog->filterSelected(QStringLiteral("PNG pictures (*.png)"));
        dialog->setDirectory(QString::fromStdString(Folder.string()));
        // Typed without an extension, so the .png found below can only come from the chosen
        // filter.
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("saved"));
        // accept() is protected in QFileDialog but public in QDialog; being virtual, it still runs
        // the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();  // as the Save button would
    });
    watcher.start(20);
    Window->SaveButton()->click();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(fs::exists(Folder / "saved.png"));
}

}  // namespace
