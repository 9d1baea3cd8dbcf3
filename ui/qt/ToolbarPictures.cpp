#include "ui/qt/ToolbarPictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>
#include <functional>

namespace {

constexpr int Size = 16;

QPixmap Paint(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    draw(painter);
    return pixmap;
}

// The disabled image: the same drawing in flat grey, as toolbars show an
// unavailable command.
QPixmap Greyed(const QPixmap& normal)
{
    QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            const int grey = 128 + qGray(pixel) / 3;
            image.setPixel(x, y, qRgba(grey, grey, grey, qAlpha(pixel)));
        }
    return QPixmap::fromImage(image);
}

QIcon WithDisabledImage(const QPixmap& normal)
{
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(Greyed(normal), QIcon::Disabled);
    return icon;
}

void DrawFloppy(QPainter& p)
{
    // Body, shutter and label of a disk in the lower right.
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(40, 40, 120));
    p.drawRect(6, 6, 9, 9);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(8, 6, 5, 3);
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(8, 11, 5, 4);
}

void DrawPage(QPainter& p)
{
    // A sheet with a folded corner in the upper left.
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(255, 255, 255));
    QPainterPath sheet;
    sheet.moveTo(1, 0);
    sheet.lineTo(6, 0);
    sheet.lineTo(8, 2);
    sheet.lineTo(8, 9);
    sheet.lineTo(1, 9);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.setPen(QColor(128, 128, 128));
    for (int y = 3; y <= 7; y += 2)
        p.drawLine(2, y, 6, y);
}

void DrawRedArrow(QPainter& p)
{
    // From the page down into the disk.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 0, 0));
    QPainterPath arrow;
    arrow.moveTo(3, 7);
    arrow.lineTo(5, 7);
    arrow.lineTo(5, 10);
    arrow.lineTo(7, 10);
    arrow.lineTo(4, 14);
    arrow.lineTo(1, 10);
    arrow.lineTo(3, 10);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

void DrawPrinter(QPainter& p)
{
    p.setPen(QColor(0, 0, 0));
    // Paper coming in at the top.
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(4, 1, 8, 5);
    // The body with its control light.
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(1, 6, 14, 6);
    p.setBrush(QColor(0, 160, 0));
    p.drawRect(12, 8, 1, 1);
    // The printed sheet going out at the front.
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(3, 12, 10, 3);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(5, 13, 11, 13);
}

void DrawBarChart(QPainter& p)
{
    // Three bars of different heights on a base line.
    p.setPen(QColor(0, 0, 0));
    p.drawLine(1, 14, 14, 14);
    p.drawLine(1, 1, 1, 14);
    const QColor colours[] = {QColor(40, 90, 200), QColor(230, 120, 0), QColor(0, 150, 60)};
    const int tops[] = {7, 3, 9};
    for (int bar = 0; bar < 3; ++bar) {
        p.setBrush(colours[bar]);
        p.drawRect(3 + bar * 4, tops[bar], 3, 13 - tops[bar]);
    }
}

void DrawFolderWithPlus(QPainter& p)
{
    // An open folder: the back with its tab, the front flap tilted open.
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(200, 160, 40));
    p.drawRect(1, 4, 11, 9);
    p.drawRect(1, 3, 4, 1);
    p.setBrush(QColor(250, 210, 80));
    p.drawPolygon(QPolygon({{1, 13}, {4, 7}, {14, 7}, {11, 13}}));
    // A green plus: something is added.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 150, 0));
    p.drawRect(11, 0, 2, 6);
    p.drawRect(9, 2, 6, 2);
}

void DrawTable(QPainter& p)
{
    // A sheet of rows and columns, as other tools take the results.
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(0, 1, 11, 12);
    p.setPen(QColor(0, 0, 160));
    for (int y = 4; y <= 10; y += 3)
        p.drawLine(1, y, 10, y);
    p.drawLine(4, 2, 4, 12);
}

void DrawGreenArrow(QPainter& p)
{
    // Out of the sheet to the right.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 150, 0));
    p.drawPolygon(QPolygon({{7, 8}, {11, 8}, {11, 5}, {15, 10}, {11, 15}, {11, 12}, {7, 12}}));
}

void DrawScales(QPainter& p)
{
    // A balance: two candidates weighed against each other.
    p.setPen(QPen(QColor(0, 0, 0), 1.2));
    p.drawLine(8, 2, 8, 14);
    p.drawLine(4, 14, 12, 14);
    p.drawLine(2, 5, 14, 3);
    p.setBrush(QColor(52, 101, 164));
    p.drawPolygon(QPolygon({{0, 10}, {2, 5}, {4, 10}}));
    p.setBrush(QColor(245, 121, 0));
    p.drawPolygon(QPolygon({{12, 8}, {14, 3}, {16, 8}}));
}

}  // namespace

QIcon ToolbarPicture(const std::string& name)
{
    // One row per picture: its name and how it is drawn.
    struct Picture {
        const char* Name;
        void (*Draw)(QPainter&);
    };
    static const Picture pictures[] = {
        {"SaveReport",
         [](QPainter& p) {
             DrawFloppy(p);
             DrawPage(p);
             DrawRedArrow(p);
         }},
        {"PrintReport", DrawPrinter},
        {"ExportResults",
         [](QPainter& p) {
             DrawTable(p);
             DrawGreenArrow(p);
         }},
        {"Chart", DrawBarChart},
        {"LoadCandidates", DrawFolderWithPlus},
        {"Duel", DrawScales},
    };
    for (const Picture& picture : pictures)
        if (name == picture.Name)
            return WithDisabledImage(Paint(picture.Draw));
    return {};
}
