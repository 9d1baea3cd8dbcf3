#pragma once

#include "ui/console/ConsoleView.h"

#include <memory>

class QApplication;

// The console view that also writes chart files: with no display it draws
// them on Qt's off-screen platform. Qt starts only when the first chart is
// drawn, so a run without charts never needs it.
class ConsoleChartView : public ConsoleView {
public:
    ConsoleChartView();
    ~ConsoleChartView() override;

    void WriteChartFile(const ChartModel& chart, const std::string& path, int width, int height) override;

private:
    std::unique_ptr<QApplication> Application;
};
