#include "ui/qt/QtPrinting.h"

#include "platform/Exceptions.h"
#include "ui/qt/base/QtText.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

#include <cmath>

namespace {

constexpr int ReportTabStopPoints[] = {100, 120, 150, 180, 220};
// Past the last set stop, tabs fall every half inch, as in the report pane.
constexpr int DefaultTabPoints = 36;

// The first tab stop right of x.
double NextTabStop(const QList<double>& tabStops, double defaultTabWidth, double x)
{
    for (double stop : tabStops)
        if (stop > x)
            return stop;
    return (std::floor(x / defaultTabWidth) + 1) * defaultTabWidth;
}

// Each field of the line starts at the first tab stop right of the text
// before it.
void DrawTabbedLine(QPainter& painter, const QFontMetricsF& metrics, const QList<double>& tabStops,
                    double defaultTabWidth, double top, const QString& line)
{
    double x = 0;
    const QStringList fields = line.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            x = NextTabStop(tabStops, defaultTabWidth, x);
        painter.drawText(QPointF(x, top + metrics.ascent()), fields[i]);
        x += metrics.horizontalAdvance(fields[i]);
    }
}

}  // namespace

void PrintLinesOnDefaultPrinter(const std::string& jobTitle, const std::vector<std::string>& lines)
{
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        throw Exception("There is no default printer currently selected");

    QPrinter printer(target, QPrinter::HighResolution);
    printer.setDocName(QString::fromLatin1(jobTitle.c_str()));
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception("Printing on \"" + target.printerName().toStdString() + "\" failed");

    // The window's font, so that every name fits its column as on screen.
    const QFont font = QApplication::font();
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF area(0, 0, page.width(), page.height());
    const double lineHeight = metrics.lineSpacing();

    // Tab-separated fields line up in the same columns as on the screen.
    QList<double> tabStops;
    for (int points : ReportTabStopPoints)
        tabStops.append(points * printer.resolution() / 72.0);
    const double defaultTabWidth = DefaultTabPoints * printer.resolution() / 72.0;

    double y = 0;
    for (const std::string& line : lines) {
        if (y + lineHeight > area.height()) {
            printer.newPage();
            y = 0;
        }
        DrawTabbedLine(painter, metrics, tabStops, defaultTabWidth, y, ToQt(line));
        y += lineHeight;
    }
    // The job goes to the queue only here; a refusal must not pass for a printout.
    if (!painter.end())
        throw Exception("Printing on \"" + target.printerName().toStdString() + "\" failed");
}
