/*
 * Counts instructions while a dialog reports progress. CountWithProgress finds Valgrind, opens the
 * dialog and passes it as the context of ShowProgress, which CountUnderCallgrind gets as its
 * callback. ShowProgress updates the dialog, lets waiting events in and returns false once the
 * user has cancelled. A cancelled count returns nothing silently, while other failures caught here
 * show a box first.
 */
#include "ui/qt/charts/QtCountRun.h"

#include "counts/CallgrindCounting.h"
#include "counts/CountsChart.h"
#include "platform/CallgrindLaunch.h"
#include "ui/qt/base/QtText.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProgressDialog>

#include <cstdlib>

namespace {

bool ShowProgress(int row, int rows, const std::string& candidate, void* context)
{
    auto& dialog = *static_cast<QProgressDialog*>(context);
    if (rows > 0) {
        // The text first: a modal dialog's new value lets events in.
        dialog.setLabelText(QStringLiteral("Counting %1 (%2 of %3) on the simulated processor...")
                                .arg(ToQt(candidate))
                                .arg(row)
                                .arg(rows));
        dialog.setMaximum(rows);
        // One less than the row in the label: at 2 of 3 the bar stands at 1. A value equal to the
        // maximum would make the dialog reset and hide itself.
        dialog.setValue(row - 1);
    }
    // Needed for repainting and for a click on Cancel to arrive before it is asked about below.
    QCoreApplication::processEvents();
    return !dialog.wasCanceled();
}

}  // namespace

std::optional<std::vector<CountBar>> CountWithProgress(QWidget* parent, const std::vector<std::string>& program)
{
    const char* path = std::getenv("PATH");
    const std::string valgrind = FindValgrind(path ? path : "");
    if (valgrind.empty()) {
        QMessageBox::critical(parent, QStringLiteral("Error"), QString::fromLatin1(ValgrindMissingText));
        return std::nullopt;
    }
    // A range of 0 to 0 shows a busy bar until ShowProgress sets a real maximum.
    QProgressDialog dialog(QStringLiteral("Starting the simulated processor..."), QStringLiteral("Cancel"), 0, 0,
                           parent);
    dialog.setWindowTitle(QStringLiteral("Count Instructions"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    dialog.show();
    QCoreApplication::processEvents();
    const CountingProgress progress{&ShowProgress, &dialog};
    try {
        std::vector<CountBar> bars = ChartOfCounts(CountUnderCallgrind(valgrind, program, &progress)).Counts;
        return bars;
    } catch (const ECountingCancelled&) {
        return std::nullopt;
    } catch (const Exception& error) {
        // Closed first, so that the error box does not open beside a progress dialog that is still
        // up.
        dialog.close();
        QMessageBox::critical(parent, QStringLiteral("Error"), ToQt(error.Message()));
        return std::nullopt;
    }
}
