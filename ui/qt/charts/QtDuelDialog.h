#pragma once

#include "ui/DuelDialog.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class QChartView;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// The duel dialog: the baseline, the candidates to pick from, the time
// budget, Start and Cancel; while the duel runs, a progress bar with the
// rounds done and the widest interval so far; then the result table, the
// forest plot and the verdict lines. Cancel ends a running duel (its rounds
// so far give the result) and otherwise closes the dialog.
class QtDuelDialog : public QDialog {
public:
    QtDuelDialog(const DuelDialogSetup& setup, QWidget* parent = nullptr);
    ~QtDuelDialog() override;

    // What the user does, for tests: tick the named candidates, start, cancel.
    void Pick(const std::vector<std::string>& names);
    void StartDuel();
    void CancelDuel();
    bool Running() const { return Session != nullptr; }

    QProgressBar* ProgressBar() const { return Bar; }
    QLabel* StatusLabel() const { return Status; }
    QTableWidget* ResultTable() const { return Table; }
    QChartView* ForestView() const { return Forest; }
    QPlainTextEdit* VerdictText() const { return Verdicts; }
    QDoubleSpinBox* TimeBudget() const { return Seconds; }

private:
    void Poll();
    void ShowResult(const DuelDialogResult& result);

    DuelDialogSetup Setup;
    std::unique_ptr<DuelDialogSession> Session;
    // The user asked the running duel to stop: an error then means that
    // it could not be stopped cleanly.
    bool CancelAsked = false;
    QTimer Ticker;
    QListWidget* Others;
    QDoubleSpinBox* Seconds;
    QPushButton* StartButton;
    QPushButton* CancelButton;
    QProgressBar* Bar;
    QLabel* Status;
    QTableWidget* Table;
    QChartView* Forest;
    QPlainTextEdit* Verdicts;
};
