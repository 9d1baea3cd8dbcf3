// The window's duel dialog, off screen: a short real duel runs to its
// table and forest plot, a second one is cancelled, and neither touches
// the report or the results files.
#include "tests/batch/qt/QtFormFixture.h"

#include "ui/qt/charts/QtDuelDialog.h"

#include <QChart>
#include <QChartView>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableWidget>

#include <filesystem>

namespace {

class DuelDialogTest : public QtFormFixture {
protected:
    // Lets the dialog poll until its duel has ended; false after ten minutes.
    static bool WaitForTheEnd(QtDuelDialog& dialog)
    {
        QElapsedTimer waited;
        waited.start();
        while (dialog.Running() && waited.elapsed() < 600'000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return !dialog.Running();
    }
};

}  // namespace

TEST_F(DuelDialogTest, RunsCancelsAndDrawsWithoutTouchingTheReport)
{
    Start();
    form.FunctionSelectionRadioGroup.SetItemIndex(4);  // StrLComp_XQZ_PAS_1_a: the baseline
    bool answered = false;
    ClickAnswering(form.DuelSpeedButton, [&](QWidget* opened) {
        auto* dialog = dynamic_cast<QtDuelDialog*>(opened);
        ASSERT_NE(dialog, nullptr);
        answered = true;
        const auto* others = dialog->findChild<QListWidget*>();
        ASSERT_NE(others, nullptr);
        EXPECT_EQ(others->count(), static_cast<int>(form.FunctionSelectionRadioGroup.Items().size()) - 1);

        dialog->TimeBudget()->setValue(1);
        dialog->Pick({"StrLComp_XQZ_IA32_1_a", "StrLComp_XQZ_IA32_1_b"});
        dialog->StartDuel();
        EXPECT_TRUE(dialog->Running());
        ASSERT_TRUE(WaitForTheEnd(*dialog));
        EXPECT_EQ(dialog->ProgressBar()->value(), dialog->ProgressBar()->maximum());
        ASSERT_EQ(dialog->ResultTable()->rowCount(), 8);
        EXPECT_EQ(dialog->ResultTable()->item(0, 0)->text(), QStringLiteral("StrLComp_XQZ_IA32_1_a"));
        EXPECT_EQ(dialog->ResultTable()->item(3, 1)->text(), QStringLiteral("Total"));
        // The plot: a line at 1, eight intervals and a dot series per part.
        EXPECT_EQ(dialog->ForestView()->chart()->series().size(), 1 + 8 + 4);
        EXPECT_TRUE(dialog->VerdictText()->toPlainText().contains(QStringLiteral("StrLComp_XQZ_IA32_1_b is ")));
        EXPECT_TRUE(dialog->StatusLabel()->text().startsWith(QStringLiteral("Duel, interleaved")));

        // A second duel, cancelled at once, still ends with what it has.
        dialog->TimeBudget()->setValue(600);
        dialog->StartDuel();
        dialog->CancelDuel();
        ASSERT_TRUE(WaitForTheEnd(*dialog));
        EXPECT_TRUE(dialog->VerdictText()->toPlainText().contains(QStringLiteral("cancelled")));
        dialog->CancelDuel();  // closes the dialog once nothing runs
    });
    EXPECT_TRUE(answered);
    EXPECT_EQ(form.ReportRichEdit.Lines.Count(), 0);
    EXPECT_FALSE(std::filesystem::exists(form.BenchmarkFileName));
    EXPECT_FALSE(std::filesystem::exists(form.ValidationFileName));
}
