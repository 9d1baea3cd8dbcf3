#include "ui/qt/charts/ConsoleChartView.h"

#include "platform/Exceptions.h"
#include "platform/ResourceLimits.h"
#include "ui/qt/base/WindowFont.h"
#include "ui/qt/charts/QtChartFiles.h"

#include <QApplication>

namespace {

int ArgumentCount = 1;
char ProgramName[] = "strlcomp-bench";
char* Arguments[] = {ProgramName, nullptr};

QtMessageHandler QtsOwnHandler = nullptr;

// Qt's notes about the session it starts in (no runtime folder for a job
// run by cron, say) are no business of the console's reader, whose output
// stays the program's own; Qt's errors still reach standard error.
void KeepQtNotesOffTheConsole(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QtsOwnHandler(type, context, message);
}

}  // namespace

ConsoleChartView::ConsoleChartView() = default;
ConsoleChartView::~ConsoleChartView()
{
    Application.reset();
    if (QtsOwnHandler)
        qInstallMessageHandler(QtsOwnHandler);
}

void ConsoleChartView::WriteChartFile(const ChartModel& chart, const std::string& path, int width, int height)
{
    // Drawn in a child process: where memory or descriptors are short, Qt
    // and its libraries can abort or fault instead of failing, and the run
    // must survive that to say so. The file is written whole or not at all.
    const IsolatedEnd end = RunIsolated([&] {
        if (!Application && !QApplication::instance()) {
            // Files need no display, and a display named but gone would end
            // the process inside Qt.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QtsOwnHandler = qInstallMessageHandler(KeepQtNotesOffTheConsole);
            Application = std::make_unique<QApplication>(ArgumentCount, Arguments);
            UseWindowFont();
        }
        ::WriteChartFile(chart, path, QSize(width, height));
    });
    if (!end.Done)
        throw Exception(end.Problem.starts_with("it ended with ")
                            ? "The chart \"" + path + "\" could not be drawn: " + end.Problem
                            : end.Problem);
}
