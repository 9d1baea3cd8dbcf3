// What a desktop user meets in the window beyond its designed controls:
// tooltips, the icon, the keyboard's way round, the copied figure.
#include "tests/batch/qt/QtFormFixture.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class DesktopHabitsTest : public QtFormFixture {
protected:
    void SetUp() override { Start(); }
};

TEST_F(DesktopHabitsTest, EveryPictureButtonButSaveAndPrintSaysWhatItDoes)
{
    for (TButton* button : {&form.LoadCandidatesSpeedButton, &form.ExportResultsSpeedButton, &form.ChartSpeedButton})
        EXPECT_FALSE(view->WidgetOf(*button)->toolTip().isEmpty()) << button->Name();
    for (TButton* button : {&form.SaveReportSpeedButton, &form.PrintReportSpeedButton})
        EXPECT_TRUE(view->WidgetOf(*button)->toolTip().isEmpty()) << button->Name();
}

TEST_F(DesktopHabitsTest, TheWindowWearsTheProgramsIcon)
{
    EXPECT_FALSE(view->Window()->windowIcon().isNull());
    EXPECT_FALSE(view->Window()->windowIcon().pixmap(32, 32).isNull());
}

TEST_F(DesktopHabitsTest, TabVisitsTheDesignedStopsInTheirOrderAndNothingElse)
{
    const std::vector<TControl*> stops = {
        &form.BenchmarkAllButton, &form.ValidateAllButton, &form.BenchTestButton, &form.BenchmarkButton,
        &form.ValidateButton, &form.SpreadTestButton, &form.AlignCheckButton, &form.AlignCheckEdit,
        &form.FunctionSelectionRadioGroup, &form.ClearButton, &form.AlignMaxSpreadBenchPercentageEdit,
        &form.AlignFunctionName1Edit, &form.AlignFunctionName2Edit, &form.CleanResultsButton, &form.BitBtn1,
        &form.BenchmarkAllButton};
    QWidget* window = view->Window();
    window->activateWindow();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "after " << i << " tabs";
        QWidget* expected = view->WidgetOf(*stops[i]);
        EXPECT_TRUE(focus == expected || expected->isAncestorOf(focus))
            << i << ": " << stops[i]->Name() << " expected, " << focus->metaObject()->className() << " \""
            << focus->objectName().toStdString() << "\" has the focus";
        QTest::keyClick(focus, Qt::Key_Tab);
    }
}

TEST_F(DesktopHabitsTest, ClickingMaxSpreadSelectsItsWholeTextAndCopiesIt)
{
    form.MaxSpreadBenchPercentageEdit.SetText("3.9");
    form.Repaint();
    auto* field = static_cast<QLineEdit*>(view->WidgetOf(form.MaxSpreadBenchPercentageEdit));
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 10, field->height() / 2));
    // What the click changed is drawn when the loop goes idle.
    form.Repaint();
    EXPECT_EQ(field->selectedText(), "3.9");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "3.9");
}

}  // namespace
