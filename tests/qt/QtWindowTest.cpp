/*
 * Puts a new form and its Qt view on an offscreen platform for each test and compares the widgets
 * with the form they are bound to. Changes are followed both ways: a test alters a form component
 * and repaints before it reads the widget, or clicks a widget and reads the form. Widgets are
 * found through the view by their component, so the tests need no widget names. The last two tests
 * run the message loop itself and must queue the action that ends it beforehand.
 */
#include "app/MainUnit.h"
#include "candidates/CandidateTable.h"
#include "ui/qt/QtView.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// QApplication refers to argc and argv for as long as it lives, so they stand outside the fixture.
// The name is a writable array because argv holds plain char pointers, and a null ends the list as
// it does in main.
int argc = 1;
char name[] = "test_qt";
char* argv[] = {name, nullptr};

class QtWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt picks its platform when the application object is made, so this has to come before
        // the view. The offscreen one needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        view = std::make_unique<QtView>(argc, argv);
        view->Bind(form);
        form.HandleEvent([&] { form.FormCreate(&form); });
        form.Show();
        // Events posted while the window was being shown are handled here, so that a test finds
        // the layout and the focus settled.
        QApplication::processEvents();
    }
    template <class Widget>
    Widget* WidgetOf(const TComponent& component)
    {
        // The cast gives null for a widget of another class as well as for no widget, and either
        // is reported under the component's name.
        auto* widget = qobject_cast<Widget*>(view->WidgetOf(component));
        EXPECT_NE(widget, nullptr) << component.Name();
        return widget;
    }
    TMainForm form;
    // Declared after the form, the view is destroyed before it and so never outlives the form it
    // is bound to.
    std::unique_ptr<QtView> view;
};

TEST_F(QtWindowTest, EveryControlStandsAtItsPlace)
{
    EXPECT_EQ(view->Window()->size(), QSize(831, 691));
    EXPECT_TRUE(view->Window()->windowTitle().startsWith(QString::fromLatin1(DesignedCaption)));
    for (TComponent* component : form.Components()) {
        auto* control = dynamic_cast<TControl*>(component);
        // Components that are not controls have no bounds to compare. Labels are left out too; the
        // place of one is checked by itself below.
        if (!control || dynamic_cast<TLabel*>(control))
            continue;
        QWidget* widget = view->WidgetOf(*control);
        ASSERT_NE(widget, nullptr) << control->Name();
        const TBounds& b = control->Bounds();
        EXPECT_EQ(widget->geometry(), QRect(b.Left, b.Top, b.Width, b.Height)) << control->Name();
        // A Qt widget counts as visible only while its window is shown, so this comparison relies
        // on the Show in SetUp.
        EXPECT_EQ(widget->isVisible(), control->Visible()) << control->Name();
    }
    EXPECT_EQ(WidgetOf<QLabel>(form.MaxSpreadLabel)->text(), "Max Spread [%]");
    EXPECT_EQ(WidgetOf<QLabel>(form.MaxSpreadLabel)->pos(), QPoint(704, 136));
    EXPECT_EQ(WidgetOf<QPushButton>(form.BitBtn1)->text(), "&Close");
    EXPECT_FALSE(WidgetOf<QPushButton>(form.BitBtn1)->icon().isNull());
    EXPECT_FALSE(WidgetOf<QToolButton>(form.SaveReportSpeedButton)->icon().isNull());
    EXPECT_EQ(WidgetOf<QToolButton>(form.PrintReportSpeedButton)->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(WidgetOf<QLineEdit>(form.AlignMaxSpreadBenchPercentageEdit)->toolTip(),
              "Spread due to differences in code alignment inclusive measurement errors");
}

TEST_F(QtWindowTest, EveryPictureButtonShowsAPictureOfItsOwn)
{
    std::vector<QImage> pictures;
    for (TComponent* component : form.Components()) {
        auto* button = dynamic_cast<TButton*>(component);
        if (!button || button->ButtonStyle != TButton::Style::Picture)
            continue;
        const QIcon icon = WidgetOf<QToolButton>(*button)->icon();
        ASSERT_FALSE(icon.isNull()) << button->Name() << " names the picture \"" << button->Picture() << "\"";
        const QImage image = icon.pixmap(16, 16).toImage();
        // Each picture is held against all earlier ones, so every pair is compared once. All are
        // drawn at 16 by 16, which leaves the content to tell them apart.
        for (const QImage& other : pictures)
            EXPECT_NE(image, other) << button->Name();
        pictures.push_back(image);
    }
    // With fewer than two pictures the loop above would have compared nothing and still passed.
    EXPECT_GE(pictures.size(), 2u);
}

TEST_F(QtWindowTest, ReadOnlyFieldsAndTheReportWearTheInfoColours)
{
    const QColor info = QApplication::palette().color(QPalette::ToolTipBase);
    EXPECT_EQ(WidgetOf<QLineEdit>(form.ValidationEdit)->palette().color(QPalette::Base), info);
    EXPECT_EQ(WidgetOf<QPlainTextEdit>(form.ReportRichEdit)->palette().color(QPalette::Base), info);
    // An ordinary field is the counter-check: it shows that the info colour is not simply what
    // every field has.
    EXPECT_NE(WidgetOf<QLineEdit>(form.J1Edit)->palette().color(QPalette::Base), info);

    form.ValidationEdit.SetColor(clRed);
    form.Repaint();
    EXPECT_EQ(WidgetOf<QLineEdit>(form.ValidationEdit)->palette().color(QPalette::Base), QColor(255, 0, 0));
}

TEST_F(QtWindowTest, TheReportHasFiveTabStopsInPoints)
{
    auto* pane = WidgetOf<QPlainTextEdit>(form.ReportRichEdit);
    const auto tabs = pane->document()->defaultTextOption().tabs();
    ASSERT_EQ(tabs.size(), 5);
    // A point is 1/72 inch, while Qt keeps tab positions in pixels: at 96 dots per inch the first
    // stop, 100 points, lies at about 133.3 pixels.
    const double pixelsPerPoint = pane->logicalDpiX() / 72.0;
    const int points[] = {100, 120, 150, 180, 220};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(tabs[i].position, points[i] * pixelsPerPoint);
    EXPECT_TRUE(pane->isReadOnly());
}

TEST_F(QtWindowTest, FocusStartsOnBenchmarkAllAndTabFollowsTheDesignedOrder)
{
    QWidget* focus = WidgetOf<QPushButton>(form.BenchmarkAllButton);
    EXPECT_EQ(QApplication::focusWidget(), focus);
    const TControl* expected[] = {&form.ValidateAllButton, &form.BenchTestButton, &form.BenchmarkButton,
                                  &form.ValidateButton, &form.SpreadTestButton};
    for (const TControl* next : expected) {
        focus = focus->nextInFocusChain();
        // Qt's focus chain also holds widgets that Tab passes over, those hidden or without tab
        // focus, so they are skipped here to reach the next real stop.
        while (!(focus->focusPolicy() & Qt::TabFocus) || !focus->isVisible())
            focus = focus->nextInFocusChain();
        EXPECT_EQ(focus, view->WidgetOf(*next)) << next->Name();
    }
}

TEST_F(QtWindowTest, ClickingAnItemSelectsThatCandidate)
{
    auto* group = WidgetOf<QGroupBox>(form.FunctionSelectionRadioGroup);
    const auto items = group->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 12);
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_EQ(items[5]->text(), "StrLComp_XQZ_PAS_1_b");
    QTest::mouseClick(items[9], Qt::LeftButton);
    EXPECT_EQ(form.FunctionSelectionRadioGroup.ItemIndex(), 9);
    // The radio item, the form's index and the table row share one zero-based order: clicking item
    // 9, the tenth of twelve, must also make row 9's entry the current function.
    EXPECT_EQ(StrLCompFunction, CandidateTable()[9].Entry);
}

TEST_F(QtWindowTest, ClearEmptiesTheReportOnScreen)
{
    form.ReportRichEdit.Lines.Add("StrLCompRTL_a\tC\tPassed");
    // This field is filled to show how far Clear reaches: the report goes empty while the 42
    // stays.
    form.RuntimeEdit.SetText("42");
    form.Repaint();
    EXPECT_EQ(WidgetOf<QPlainTextEdit>(form.ReportRichEdit)->toPlainText(), "StrLCompRTL_a\tC\tPassed");
    QTest::mouseClick(WidgetOf<QPushButton>(form.ClearButton), Qt::LeftButton);
    QApplication::processEvents();
    form.Repaint();
    EXPECT_EQ(WidgetOf<QPlainTextEdit>(form.ReportRichEdit)->toPlainText(), "");
    EXPECT_EQ(WidgetOf<QLineEdit>(form.RuntimeEdit)->text(), "42");
}

TEST_F(QtWindowTest, TheCloseButtonEndsTheMessageLoopWithExitCodeZero)
{
    // Run does not return until the loop ends, so the click is queued first; a timer of zero fires
    // once the loop is handling events.
    QTimer::singleShot(0, [&] { QTest::mouseClick(WidgetOf<QPushButton>(form.BitBtn1), Qt::LeftButton); });
    EXPECT_EQ(view->Run(form), 0);
    EXPECT_TRUE(form.Closed());
}

TEST_F(QtWindowTest, TheCloseBoxEndsTheMessageLoopToo)
{
    // This closes the window itself without touching the button, and the form must still learn
    // that it was closed.
    QTimer::singleShot(0, [&] { view->Window()->close(); });
    EXPECT_EQ(view->Run(form), 0);
    EXPECT_TRUE(form.Closed());
}

}  // namespace
