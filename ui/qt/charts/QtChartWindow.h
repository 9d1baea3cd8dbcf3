#pragma once

#include "charts/ChartModel.h"

#include <QWidget>

#include <functional>

class QChart;
class QChartView;
class QTabBar;

// The chart window: one page of the chart at a time (totals, sub-benchmark
// times, verdicts, chosen by its tabs), drawn from a source that it asks
// again on every Refresh.
class QtChartWindow : public QWidget {
public:
    QtChartWindow();

    // Draws from this source from now on, opening at the page that suits
    // what it holds.
    void Follow(std::function<ChartModel()> source);
    void Refresh();

    ChartPage Page() const;
    void ShowPage(ChartPage page);
    QChart* Chart() const;

private:
    std::function<ChartModel()> Source;
    QTabBar* Pages;
    QChartView* View;
};
