// The load button of the real window: the file dialog, the new items of
// the selection, the loaded candidates run from the window, and a refusal.
#include "tests/batch/qt/QtFormFixture.h"

#include "benchmark/BenchmarkSettings.h"
#include "candidates/CandidateTable.h"
#include "results/MeasurementRecord.h"

#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

#include <filesystem>
#include <fstream>

namespace {

class LoadButtonTest : public QtFormFixture {
protected:
    void SetUp() override { Start(); }

    // Chooses `path` in the file dialog the load button opens, and closes
    // any message box that follows, keeping its text.
    void LoadAnswering(const std::string& path)
    {
        ClickAnswering(form.LoadCandidatesSpeedButton, [&](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                Messages.push_back(box->text().toStdString());
                box->accept();
            } else if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                auto* nameField = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(nameField, nullptr);
                nameField->setText(QString::fromStdString(path));
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            }
        });
        // What the handler changed is drawn when the window next is.
        form.Repaint();
    }

    QList<QRadioButton*> Items() const
    {
        return view->WidgetOf(form.FunctionSelectionRadioGroup)->findChildren<QRadioButton*>();
    }

    QRadioButton* ItemNamed(const QString& name) const
    {
        for (QRadioButton* item : Items())
            if (item->text() == name)
                return item;
        ADD_FAILURE() << name.toStdString();
        return nullptr;
    }

    void ClickButton(const TButton& button)
    {
        QTest::mouseClick(qobject_cast<QPushButton*>(view->WidgetOf(button)), Qt::LeftButton);
        form.Repaint();
    }

    QString ReportOnScreen() const
    {
        return qobject_cast<QPlainTextEdit*>(view->WidgetOf(form.ReportRichEdit))->toPlainText();
    }

    // The tooltip that shows while the pointer rests on the report's line.
    QString HintOnScreen(int line)
    {
        auto* text = qobject_cast<QPlainTextEdit*>(view->WidgetOf(form.ReportRichEdit));
        QTextCursor cursor(text->document()->findBlockByNumber(line));
        const QPoint at = text->cursorRect(cursor).center();
        QHelpEvent event(QEvent::ToolTip, at, text->viewport()->mapToGlobal(at));
        QApplication::sendEvent(text->viewport(), &event);
        return event.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    ScopedLoadedCandidates Restore;
    ScopedBenchmarkSettings Quick{{.FixedTableRepetitions = 1, .RandomTableRepetitions = 1}};
    std::vector<std::string> Messages;
};

TEST_F(LoadButtonTest, TheChosenLibrarysCandidatesJoinTheSelectionAndRunFromTheWindow)
{
    LoadAnswering(EXAMPLE_LIBRARY);
    ASSERT_TRUE(Messages.empty()) << Messages.front();
    const QList<QRadioButton*> items = Items();
    ASSERT_EQ(items.size(), 18);
    EXPECT_EQ(items[12]->text(), "StrLCompExampleAsm_a");
    EXPECT_EQ(items[17]->text(), "StrLCompExampleWrong");
    for (QRadioButton* item : items)
        EXPECT_GE(item->height(), 18) << item->text().toStdString();

    QTest::mouseClick(ItemNamed("StrLCompExampleWrong"), Qt::LeftButton);
    EXPECT_EQ(form.FunctionSelectionRadioGroup.ItemIndex(), 17);
    ClickButton(form.ValidateButton);
    EXPECT_EQ(ReportOnScreen(),
              QString::fromStdString("StrLCompExampleWrong\t" + AlignmentDigit(CandidateTable()[17].Entry) + "\tFailed"));

    form.ClearButton.Click();
    QTest::mouseClick(ItemNamed("StrLCompExampleC"), Qt::LeftButton);
    ClickButton(form.BenchmarkButton);
    EXPECT_TRUE(ReportOnScreen().startsWith("StrLCompExampleC\t")) << ReportOnScreen().toStdString();
    EXPECT_FALSE(ReportOnScreen().contains("Failed"));
}

TEST_F(LoadButtonTest, TheDialogTakesALibraryWithTheListOfItsSymbols)
{
    LoadAnswering(EXAMPLE_LIBRARY ":StrLCompExampleC,StrLCompExampleWrong");
    ASSERT_TRUE(Messages.empty()) << Messages.front();
    const QList<QRadioButton*> items = Items();
    ASSERT_EQ(items.size(), 14);
    EXPECT_EQ(items[12]->text(), "StrLCompExampleC");
    EXPECT_EQ(items[13]->text(), "StrLCompExampleWrong");
}

TEST_F(LoadButtonTest, ARefusedLibraryShowsTheErrorBoxAndAddsNothing)
{
    const std::string text = (std::filesystem::temp_directory_path() / "strlcomp-not-a-library.so").string();
    std::ofstream(text) << "no library\n";
    LoadAnswering(text);
    std::filesystem::remove(text);
    EXPECT_EQ(Messages, std::vector<std::string>{"Cannot load \"" + text + "\": not a shared library (no ELF file)"});
    EXPECT_EQ(Items().size(), 12);
}

TEST_F(LoadButtonTest, AReportLinesHintShowsWhileThePointerRestsOnItAndMovesWithIt)
{
    form.ReportRichEdit.Lines.Add("StrLCompRTL_a\tC\tPassed");
    form.ReportRichEdit.Lines.Add(ValidationRecord("StrLCompMine", "0", 0, false), "StrLCompMine failed test 1 of 15");
    form.Repaint();
    EXPECT_EQ(HintOnScreen(0), "");
    EXPECT_EQ(HintOnScreen(1), "StrLCompMine failed test 1 of 15");
    form.ReportRichEdit.Lines.Exchange(0, 1);
    form.Repaint();
    EXPECT_EQ(HintOnScreen(0), "StrLCompMine failed test 1 of 15");
    EXPECT_EQ(HintOnScreen(1), "");
}

TEST_F(LoadButtonTest, ADoubleClickOpensALinesHintInADialogToSelectAndCopy)
{
    const QString report = "StrLCompMine failed test 1 of 15: Str1 \"a\", Str2 \"A\", MaxLen 1";
    form.ReportRichEdit.Lines.Add("StrLCompRTL_a\tC\tPassed");
    form.ReportRichEdit.Lines.Add(ValidationRecord("StrLCompMine", "0", 0, false), report.toStdString());
    form.Repaint();
    auto* text = qobject_cast<QPlainTextEdit*>(view->WidgetOf(form.ReportRichEdit));
    const auto pointOf = [&](int line) {
        return text->cursorRect(QTextCursor(text->document()->findBlockByNumber(line))).center();
    };
    QApplication::clipboard()->clear();
    std::vector<QString> shown;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        auto* body = dialog->findChild<QPlainTextEdit*>();
        shown.push_back(body ? body->toPlainText() : QString());
        EXPECT_TRUE(body && body->isReadOnly() && (body->textInteractionFlags() & Qt::TextSelectableByMouse));
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "Copy")
                button->click();
        static_cast<QDialog*>(dialog)->reject();
    });
    watcher.start(20);
    // A line without a hint opens nothing.
    QTest::mouseDClick(text->viewport(), Qt::LeftButton, {}, pointOf(0));
    QTest::mouseDClick(text->viewport(), Qt::LeftButton, {}, pointOf(1));
    watcher.stop();
    EXPECT_EQ(shown, std::vector<QString>{report});
    EXPECT_EQ(QApplication::clipboard()->text(), report);
}

TEST_F(LoadButtonTest, ManyCandidatesKeepAReadableHeightAndScrollInsideTheGroup)
{
    auto* box = qobject_cast<QGroupBox*>(view->WidgetOf(form.FunctionSelectionRadioGroup));
    const QRect designed = box->geometry();
    std::vector<CandidateRow> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back({std::string("StrLCompMany_").append(std::to_string(i)), CandidateTable()[0].Entry,
                        CandidateOrigin::Loaded});
    AddLoadedCandidates(rows);
    form.ShowCandidatesInSelection();
    form.FunctionSelectionRadioGroup.SetItemIndex(51);
    form.Repaint();
    QApplication::processEvents();

    EXPECT_EQ(box->geometry(), designed);
    const QList<QRadioButton*> items = Items();
    ASSERT_EQ(items.size(), 52);
    for (QRadioButton* item : items)
        EXPECT_GE(item->height(), 18) << item->text().toStdString();
    auto* scroll = box->findChild<QScrollArea*>();
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    // The selected last item was scrolled into view.
    EXPECT_TRUE(items.last()->isChecked());
    EXPECT_FALSE(items.last()->visibleRegion().isEmpty());
    EXPECT_EQ(StrLCompFunction, CandidateTable()[51].Entry);
}

}  // namespace
