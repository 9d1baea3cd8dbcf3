// What a desktop user meets in the window beyond its designed controls:
// tooltips, the icon, the keyboard's way round, the copied figure.
#include "tests/batch/qt/QtFormFixture.h"
#include "tests/support/WholeFile.h"

#include <QClipboard>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

class DesktopHabitsTest : public QtFormFixture {
protected:
    void SetUp() override { Start(); }
};

TEST_F(DesktopHabitsTest, EveryPictureButtonButSaveAndPrintSaysWhatItDoes)
{
    // The form knows its buttons as TButton objects; the view gives the Qt widget that stands for
    // each, and only that one carries the tooltip.
    for (TButton* button : {&form.LoadCandidatesSpeedButton, &form.ExportResultsSpeedButton, &form.ChartSpeedButton})
        EXPECT_FALSE(view->WidgetOf(*button)->toolTip().isEmpty()) << button->Name();
    for (TButton* button : {&form.SaveReportSpeedButton, &form.PrintReportSpeedButton})
        EXPECT_TRUE(view->WidgetOf(*button)->toolTip().isEmpty()) << button->Name();
}

TEST_F(DesktopHabitsTest, TheWindowWearsTheProgramsIconDrawnWhereNoneIsInstalled)
{
    EXPECT_FALSE(view->Window()->windowIcon().isNull());
    // An icon that is not null can still have nothing to draw, so a pixmap is asked for as well.
    EXPECT_FALSE(view->Window()->windowIcon().pixmap(32, 32).isNull());
}

// An icon theme folder as the package installs one, with an icon of one
// colour that no drawing of the program's has.
class InstalledIconTest : public QtFormFixture {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folders.
        Data = std::filesystem::temp_directory_path() / ("strlcomp-icons-" + std::to_string(::getpid()));
        const std::filesystem::path theme = Data / "icons" / "hicolor";
        std::filesystem::create_directories(theme / "48x48" / "apps");
        // The icon lookup goes by the folders this index names, so "48x48/apps" here has to match
        // the path where the icon is saved below.
        WriteWholeFile(theme / "index.theme", "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
                                               "[48x48/apps]\nSize=48\nContext=Applications\nType=Fixed\n");
        QImage icon(48, 48, QImage::Format_RGB32);
        icon.fill(QColor(12, 34, 56));
        ASSERT_TRUE(icon.save(QString::fromStdString((theme / "48x48" / "apps" / "strlcomp-bench.png").string())));
        // The data folders, the user's own first, hold only this one.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(Data.string()));
        qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(Data.string()));
        // Start comes last: the icon file and both variables must be in place before the window
        // looks for its icon.
        Start();
    }
    void TearDown() override { std::filesystem::remove_all(Data); }
    std::filesystem::path Data;
};

TEST_F(InstalledIconTest, TheWindowWearsTheInstalledIcon)
{
    // Asked for at the installed size of 48, the picture needs no scaling, and its middle pixel
    // has exactly the colour it was filled with.
    const QImage shown = view->Window()->windowIcon().pixmap(48, 48).toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(24, 24), QColor(12, 34, 56));
}

TEST_F(DesktopHabitsTest, TabVisitsTheDesignedStopsInTheirOrderAndNothingElse)
{
    // BenchmarkAllButton stands at both ends: after the fifteen different stops the next Tab must
    // come round to the first, so an extra stop anywhere would shift the rest and fail.
    const std::vector<TControl*> stops = {
        &form.BenchmarkAllButton, &form.ValidateAllButton, &form.BenchTestButton, &form.BenchmarkButton,
        &form.ValidateButton, &form.SpreadTestButton, &form.AlignCheckButton, &form.AlignCheckEdit,
        &form.FunctionSelectionRadioGroup, &form.ClearButton, &form.AlignMaxSpreadBenchPercentageEdit,
        &form.AlignFunctionName1Edit, &form.AlignFunctionName2Edit, &form.CleanResultsButton, &form.BitBtn1,
        &form.BenchmarkAllButton};
    QWidget* window = view->Window();
    // Without an active window the application has no focus widget, and the walk could not begin.
    window->activateWindow();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "after " << i << " tabs";
        QWidget* expected = view->WidgetOf(*stops[i]);
        // A stop may be a container: for the radio group the focus lies on a button inside the
        // box, which counts as the group having it.
        EXPECT_TRUE(focus == expected || expected->isAncestorOf(focus))
            << i << ": " << stops[i]->Name() << " expected, " << focus->metaObject()->className() << " \""
            << focus->objectName().toStdString() << "\" has the focus";
        // The key goes to whichever widget has the focus now; the next pass reads where it went.
        // Pass 0 therefore checks the starting focus, before any Tab.
        QTest::keyClick(focus, Qt::Key_Tab);
    }
}

TEST_F(DesktopHabitsTest, ClickingMaxSpreadSelectsItsWholeTextAndCopiesIt)
{
    form.MaxSpreadBenchPercentageEdit.SetText("3.9");
    // SetText changes the form's control; the widget shows the new text once the form is
    // repainted, so this must come before the click.
    form.Repaint();
    auto* field = static_cast<QLineEdit*>(view->WidgetOf(form.MaxSpreadBenchPercentageEdit));
    // One click in a plain line edit only places the cursor, so a selection of the whole text
    // afterwards comes from the program's own handling.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 10, field->height() / 2));
    // What the click changed is drawn when the loop goes idle.
    form.Repaint();
    EXPECT_EQ(field->selectedText(), "3.9");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "3.9");
}

}  // namespace
