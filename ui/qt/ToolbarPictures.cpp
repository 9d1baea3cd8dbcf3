#include "ui/qt/ToolbarPictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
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

}  // namespace

QIcon SaveReportPicture()
{
    return WithDisabledImage(Paint([](QPainter& p) {
        DrawFloppy(p);
        DrawPage(p);
        DrawRedArrow(p);
    }));
}

QIcon PrintReportPicture()
{
    return WithDisabledImage(Paint(DrawPrinter));
}
