#pragma once

#include "charts/ChartModel.h"

#include <QChart>

// Draws one page of a chart with Qt Charts, in the application's font, so
// that the chart window and the chart files look like the main window.
// The caller owns the new chart.
QChart* DrawChart(const ChartModel& chart, ChartPage page);
