#pragma once

#include "charts/ChartModel.h"

#include <QWidget>

#include <functional>

#include <string>
#include <vector>

class QChart;
class QChartView;
class QPushButton;
class QTabBar;

// The chart window: one page of the chart at a time (totals, sub-benchmark
// times, verdicts, counts, chosen by its tabs), drawn from a source that it
// asks again on every Refresh, and saved as a picture with its save button.
// Its count button counts the candidates on the simulated processor.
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

    // Writes the page shown, at the size shown, as SVG or PNG by the
    // name's extension; throws as WriteChartPageFile does.
    void SaveChartAs(const std::string& path) const;
    QPushButton* SaveButton() const { return Save; }
    QPushButton* CountButton() const { return Count; }

    // The counts that the count button made, which the Counts tab shows.
    void ShowCounts(std::vector<CountBar> counts);
    // What the count button runs: the tool with --instructions and its
    // choice of candidates (at first this program alone, which counts its
    // built-in candidates).
    void SetCountingProgram(std::vector<std::string> program) { CountingProgram = std::move(program); }

private:
    // What the source holds, with the counts made here.
    ChartModel Shown() const;
    // The save button's dialog, and the error box when the file fails.
    void AskAndSave();

    std::function<ChartModel()> Source;
    QTabBar* Pages;
    QPushButton* Save;
    QPushButton* Count;
    QChartView* View;
    std::vector<CountBar> Counts;
    std::vector<std::string> CountingProgram;
};
