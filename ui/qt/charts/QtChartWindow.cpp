#include "ui/qt/charts/QtChartWindow.h"

#include "ui/qt/charts/QtChartDrawing.h"

#include <QChartView>
#include <QTabBar>
#include <QVBoxLayout>

QtChartWindow::QtChartWindow() : Pages(new QTabBar(this)), View(new QChartView(this))
{
    setWindowTitle(QStringLiteral("StrLComp Chart"));
    // The tabs in the order of ChartPage.
    Pages->addTab(QStringLiteral("Totals"));
    Pages->addTab(QStringLiteral("Sub-benchmarks"));
    Pages->addTab(QStringLiteral("Validation"));
    Pages->setDrawBase(false);
    View->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Pages);
    layout->addWidget(View, 1);
    resize(960, 640);
    QObject::connect(Pages, &QTabBar::currentChanged, this, [this] { Refresh(); });
}

void QtChartWindow::Follow(std::function<ChartModel()> source)
{
    Source = std::move(source);
    const ChartPage first = FirstPageOf(Source());
    if (first != Page())
        ShowPage(first);  // redraws through the tab's signal
    else
        Refresh();
}

void QtChartWindow::Refresh()
{
    if (!Source)
        return;
    QChart* old = View->chart();
    View->setChart(DrawChart(Source(), Page()));
    // The view gives the previous chart back to us.
    delete old;
}

ChartPage QtChartWindow::Page() const
{
    return static_cast<ChartPage>(Pages->currentIndex());
}

void QtChartWindow::ShowPage(ChartPage page)
{
    Pages->setCurrentIndex(static_cast<int>(page));
}

QChart* QtChartWindow::Chart() const
{
    return View->chart();
}
