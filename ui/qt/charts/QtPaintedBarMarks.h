#pragma once

#include <QChart>
#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QStringList>

// Qt's axes and series lay out one graphics item per label, point or
// series, at a cost that grows with the square of their number; past this
// many a chart's names, values and whiskers are painted by one item each
// instead, in the same places, fonts and pens, so that thousands of
// candidates take time in proportion to their number.
constexpr qsizetype PaintedMarksFrom = 1001;

// Marks painted over a chart's whole rectangle, which follow the chart when
// its plot area moves.
class PaintedBarMarks : public QGraphicsItem {
public:
    explicit PaintedBarMarks(QChart* chart);
    QRectF boundingRect() const override;

protected:
    QChart* Chart;
};

// The bars' names upright under the plot area, each centred under its bar
// (bar i stands at x = i on an axis from -0.5 to count - 0.5) and ending
// at the axis, as an axis's own labels stand.
class BarNamesItem : public PaintedBarMarks {
public:
    BarNamesItem(QChart* chart, QStringList names, QFont font, QColor colour);
    // The room that the longest name needs below the axis.
    static double Depth(const QStringList& names, const QFont& font);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    QStringList Names;
    QFont Font;
    QColor Colour;
};

// Each bar's value centred just above its top, placed through the axes of
// `series` (a series that is attached to the chart's axes).
class BarValuesItem : public PaintedBarMarks {
public:
    BarValuesItem(QChart* chart, QAbstractSeries* series, QList<QPointF> tops, QFont font, QColor colour);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    QAbstractSeries* Series;
    QList<QPointF> Tops;
    QFont Font;
    QColor Colour;
};

// A whisker from the fastest to the slowest result at x, with caps.
struct Whisker {
    double X;
    double Fastest;
    double Slowest;
    double HalfCap;
};

// Whiskers placed through the axes of `series`, as BarValuesItem places
// values.
class BarWhiskersItem : public PaintedBarMarks {
public:
    BarWhiskersItem(QChart* chart, QAbstractSeries* series, QList<Whisker> whiskers, QPen pen);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    QAbstractSeries* Series;
    QList<Whisker> Whiskers;
    QPen Pen;
};
