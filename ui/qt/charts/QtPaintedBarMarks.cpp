/*
 * Paints bar names, values and whiskers over a chart, as child items that the chart owns and
 * deletes. PaintedBarMarks gives them their stacking order and the chart's whole rectangle as
 * bounds. Each paint works out its positions anew from the plot area or the series, so the marks
 * follow a resize without storing any pixel positions.
 */
#include "ui/qt/charts/QtPaintedBarMarks.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

constexpr double Gap = 4;

}  // namespace

PaintedBarMarks::PaintedBarMarks(QChart* chart) : QGraphicsItem(chart), Chart(chart)
{
    setZValue(10);
    // The plot area decides where the marks fall, so the scene is told to redraw them when it
    // moves. The connection ends with the chart and not with the item, so the item must live as
    // long as the chart.
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] { prepareGeometryChange(); });
}

QRectF PaintedBarMarks::boundingRect() const
{
    // The item stays at the chart's origin, so both share one coordinate system and plotArea() can
    // be used unconverted.
    return Chart->rect();
}

BarNamesItem::BarNamesItem(QChart* chart, QStringList names, QFont font, QColor colour)
    : PaintedBarMarks(chart), Names(std::move(names)), Font(std::move(font)), Colour(colour)
{
}

// The room that the upright names need below the plot: the widest name with a gap at each end, so
// widths of 50 and 72 give 80. An empty list gives 8.
double BarNamesItem::Depth(const QStringList& names, const QFont& font)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& name : names)
        widest = std::max(widest, metrics.horizontalAdvance(name));
    return widest + Gap * 2;
}

void BarNamesItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF plot = Chart->plotArea();
    const QFontMetricsF metrics(Font);
    // Each name gets an equal slot and stands at its middle: 4 names on a width of 600 have slots
    // of 150, with centres at 75, 225, 375 and 525. The 1 avoids a division by zero for an empty
    // list.
    const double step = plot.width() / static_cast<double>(std::max<qsizetype>(1, Names.size()));
    // Shifts the baseline so that the letters are centred on the slot's middle.
    const double middle = (metrics.ascent() - metrics.descent()) / 2;
    painter->save();
    painter->setFont(Font);
    painter->setPen(Colour);
    for (qsizetype i = 0; i < Names.size(); ++i) {
        painter->save();
        painter->translate(plot.left() + (static_cast<double>(i) + 0.5) * step, plot.bottom() + Gap);
        painter->rotate(-90);
        // After the turn, x runs up the screen. Starting at minus the text's width makes the name
        // end just under the plot, whatever its length.
        painter->drawText(QPointF(-metrics.horizontalAdvance(Names[i]), middle), Names[i]);
        painter->restore();
    }
    painter->restore();
}

BarValuesItem::BarValuesItem(QChart* chart, QAbstractSeries* series, QList<QPointF> tops, QFont font, QColor colour)
    : PaintedBarMarks(chart), Series(series), Tops(std::move(tops)), Font(std::move(font)), Colour(colour)
{
}

void BarValuesItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QFontMetricsF metrics(Font);
    painter->save();
    painter->setFont(Font);
    painter->setPen(Colour);
    for (const QPointF& top : Tops) {
        // The default format keeps six significant digits: 12.5 stays 12.5, and 1234567 becomes
        // 1.23457e+06.
        const QString text = QString::number(top.y());
        const QPointF at = Chart->mapToPosition(top, Series);
        painter->drawText(QPointF(at.x() - metrics.horizontalAdvance(text) / 2, at.y() - Gap - metrics.descent()),
                          text);
    }
    painter->restore();
}

BarWhiskersItem::BarWhiskersItem(QChart* chart, QAbstractSeries* series, QList<Whisker> whiskers, QPen pen)
    : PaintedBarMarks(chart), Series(series), Whiskers(std::move(whiskers)), Pen(std::move(pen))
{
}

void BarWhiskersItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setPen(Pen);
    // Cuts off whiskers that reach beyond the range of the axes.
    painter->setClipRect(Chart->plotArea());
    for (const Whisker& w : Whiskers) {
        const auto at = [&](double x, double y) { return Chart->mapToPosition(QPointF(x, y), Series); };
        const QPointF fastest = at(w.X, w.Fastest);
        const QPointF slowest = at(w.X, w.Slowest);
        // HalfCap is in units of the x axis, so it is measured as the distance between two mapped
        // points: at 50 pixels a unit, 0.2 gives 10 pixels to each side.
        const double halfCap = at(w.X + w.HalfCap, w.Fastest).x() - fastest.x();
        painter->drawLine(fastest, slowest);
        for (const QPointF& end : {fastest, slowest})
            painter->drawLine(QPointF(end.x() - halfCap, end.y()), QPointF(end.x() + halfCap, end.y()));
    }
    painter->restore();
}
