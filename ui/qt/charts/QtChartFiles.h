#pragma once

#include "charts/ChartModel.h"

#include <QSize>

#include <string>

// Draws one page of the chart into an SVG or PNG file (by the name's
// extension) of that many pixels. Throws Exception for a name of neither
// kind and EFileError when the file cannot be written.
void WriteChartPageFile(const ChartModel& chart, ChartPage page, const std::string& path, QSize size);
// The same for every page that a file of the chart holds (FilePagesOf),
// one under the other, each of `size`.
void WriteChartFile(const ChartModel& chart, const std::string& path, QSize size);
