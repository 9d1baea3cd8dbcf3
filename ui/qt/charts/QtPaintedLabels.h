#pragma once

#include <QChart>
#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QList>
#include <QPointF>
#include <QStringList>

// Qt's axes and scatter series lay out one graphics item per label, at a
// cost that grows with the square of their number; past this many bars a
// chart's names and values are painted by one item each instead, in the
// same places and fonts, so that thousands of candidates take time in
// proportion to their number.
constexpr qsizetype PaintedLabelsFrom = 1001;

// The bars' names upright under the plot area, each centred under its bar
// (bar i stands at x = i on an axis from -0.5 to count - 0.5) and ending
// at the axis, as an axis's own labels stand.
class BarNamesItem : public QGraphicsItem {
public:
    BarNamesItem(QChart* chart, QStringList names, QFont font, QColor colour);
    // The room that the longest name needs below the axis.
    static double Depth(const QStringList& names, const QFont& font);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    QChart* Chart;
    QStringList Names;
    QFont Font;
    QColor Colour;
};

// Each bar's value centred just above its top, placed through the axes of
// `series` (a series that is attached to the chart's axes).
class BarValuesItem : public QGraphicsItem {
public:
    BarValuesItem(QChart* chart, QAbstractSeries* series, QList<QPointF> tops, QFont font, QColor colour);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    QChart* Chart;
    QAbstractSeries* Series;
    QList<QPointF> Tops;
    QFont Font;
    QColor Colour;
};
