// Shows that a comparison chart takes time in proportion to its candidates.
//
//   bench_charts [FOLDER]
//
// It draws the chart of one machine's comparison of 2,000, 4,000, 8,000 and
// 16,000 candidates, each timed twice (so that every bar has a whisker), as
// an SVG file in FOLDER (the working folder by default), at the size that
// --compare gives it.
//
// Lines: "compare chart of N candidates: T s", then "compare chart growth
// per doubling: R" for each step after the first; about 2 is linear, about
// 4 would be the square of the candidates.
#include "charts/ChartBuilding.h"
#include "charts/ChartFiles.h"
#include "ui/qt/charts/QtChartFiles.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

ChartModel ComparisonOf(int candidates)
{
    ComparedSource machine;
    machine.File = "bench.txt";
    machine.Label = "Bench machine";
    for (int i = 0; i < candidates; ++i) {
        const std::string name = "StrLComp_Bench_" + std::to_string(i) + "_a";
        machine.Totals.emplace_back(name, 100 + i % 97);
        machine.Totals.emplace_back(name, 103 + i % 97);
    }
    return ChartOfComparison({machine});
}

double SecondsToDraw(int candidates, const std::filesystem::path& folder)
{
    const ChartModel chart = ComparisonOf(candidates);
    const ChartSize size = DefaultChartSize(chart);
    const std::filesystem::path file = folder / ("bench-chart-" + std::to_string(candidates) + ".svg");
    const auto start = std::chrono::steady_clock::now();
    WriteChartFile(chart, file.string(), QSize(size.Width, size.Height));
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    std::filesystem::remove(file);
    return taken.count();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    double previous = 0;
    for (int candidates = 2000; candidates <= 16000; candidates *= 2) {
        const double seconds = SecondsToDraw(candidates, folder);
        std::printf("compare chart of %d candidates: %.2f s\n", candidates, seconds);
        if (previous > 0)
            std::printf("compare chart growth per doubling: %.2f\n", seconds / previous);
        previous = seconds;
    }
    return 0;
}
