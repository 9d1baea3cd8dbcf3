#include "ui/qt/QtPrinting.h"

#include "platform/Exceptions.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextOption>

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

    QFont font(QStringLiteral("Sans Serif"), 10);
    font.setStyleHint(QFont::SansSerif);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF area(0, 0, page.width(), page.height());
    const double lineHeight = metrics.lineSpacing();

    // Tab-separated fields line up in the same columns as on the screen.
    QTextOption option;
    QList<QTextOption::Tab> tabs;
    for (int points : {100, 120, 150, 180, 220})
        tabs.append(QTextOption::Tab(points * printer.resolution() / 72.0, QTextOption::LeftTab));
    option.setTabs(tabs);
    option.setWrapMode(QTextOption::NoWrap);

    double y = 0;
    for (const std::string& line : lines) {
        if (y + lineHeight > area.height()) {
            printer.newPage();
            y = 0;
        }
        painter.drawText(QRectF(0, y, area.width(), lineHeight), QString::fromLatin1(line.c_str()), option);
        y += lineHeight;
    }
    painter.end();
}
