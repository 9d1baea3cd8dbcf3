/*
 * Shows a chart one page at a time and lets the user save it or add instruction counts. Redraws
 * run through Refresh, which gets a new model from Source by way of Shown, draws the current tab's
 * page and swaps it into the view. A change of tab calls Refresh by signal, so code that switches
 * pages must not redraw again itself. Until Follow has set Source, Refresh and SaveChartAs do
 * nothing.
 */
#include "ui/qt/charts/QtChartWindow.h"

#include "platform/Exceptions.h"
#include "platform/ExecutablePath.h"
#include "ui/qt/base/QtText.h"
#include "ui/qt/charts/QtChartDrawing.h"
#include "ui/qt/charts/QtChartFiles.h"
#include "ui/qt/charts/QtCountRun.h"

#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The save dialog's filters, each with the extension that a name typed
// without one takes.
const QStringList PictureFilters = {QStringLiteral("SVG pictures (*.svg)"), QStringLiteral("PNG pictures (*.png)")};
// Paired with PictureFilters by position, so both lists must keep the same order and length.
const QStringList PictureSuffixes = {QStringLiteral("svg"), QStringLiteral("png")};

}  // namespace

QtChartWindow::QtChartWindow()
    : Pages(new QTabBar(this)),
      Save(new QPushButton(QStringLiteral("Save Chart..."), this)),
      Count(new QPushButton(QStringLiteral("Count Instructions..."), this)),
      View(new QChartView(this)),
      CountingProgram{ExecutablePath(), "--instructions"}
{
    setWindowTitle(QStringLiteral("StrLComp Chart"));
    // The tabs in the order of ChartPage.
    Pages->addTab(QStringLiteral("Totals"));
    Pages->addTab(QStringLiteral("Sub-benchmarks"));
    Pages->addTab(QStringLiteral("Validation"));
    Pages->addTab(QStringLiteral("Counts"));
    Pages->setDrawBase(false);
    View->setRenderHint(QPainter::Antialiasing);
    Save->setToolTip(QStringLiteral("Saves the chart shown as an SVG or PNG picture"));
    Count->setToolTip(QStringLiteral("Counts instructions, branches, cache misses and estimated cycles per call of "
                                     "the candidates on Valgrind's simulated processor, for the Counts tab"));
    auto* top = new QHBoxLayout;
    top->addWidget(Pages);
    top->addStretch(1);
    top->addWidget(Count);
    top->addWidget(Save);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(View, 1);
    resize(960, 640);
    // Connected after the tabs exist, since adding the first tab already changes the current
    // index.
    QObject::connect(Pages, &QTabBar::currentChanged, this, [this] { Refresh(); });
    QObject::connect(Save, &QPushButton::clicked, this, [this] { AskAndSave(); });
    QObject::connect(Count, &QPushButton::clicked, this, [this] {
        // A cancelled or failed count returns nothing, and the counts from an earlier run then
        // stay in place.
        if (std::optional<std::vector<CountBar>> counted = CountWithProgress(this, CountingProgram))
            ShowCounts(std::move(*counted));
    });
}

void QtChartWindow::SaveChartAs(const std::string& path) const
{
    // Asks the source anew through Shown, so the file holds the data of this moment and not a copy
    // of the drawn chart.
    if (Source)
        WriteChartPageFile(Shown(), Page(), path, View->size());
}

void QtChartWindow::AskAndSave()
{
    QFileDialog box(this, QStringLiteral("Save the chart"));
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    box.setOption(QFileDialog::DontUseNativeDialog, true);
    box.setNameFilters(PictureFilters);
    box.setDefaultSuffix(PictureSuffixes.first());
    QObject::connect(&box, &QFileDialog::filterSelected, &box, [&box](const QString& filter) {
        // The PNG filter has index 1 and gives "png"; a filter that is not in the list has index
        // -1, for which value() falls back to "svg".
        box.setDefaultSuffix(PictureSuffixes.value(PictureFilters.indexOf(filter), PictureSuffixes.first()));
    });
    box.setDirectory(QDir::currentPath());
    box.selectFile(QStringLiteral("strlcomp-chart.svg"));
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return;
    const std::string path = box.selectedFiles().first().toLocal8Bit().toStdString();
    try {
        SaveChartAs(path);
    } catch (const Exception& error) {
        QMessageBox::critical(this, QStringLiteral("Error"), ToQt(error.Message()));
    }
}

void QtChartWindow::Follow(std::function<ChartModel()> source)
{
    Source = std::move(source);
    // The source is called here to choose the page and again by the redraw below, so it must bear
    // repeated calls, and what it refers to must live as long as the window can redraw.
    const ChartPage first = FirstPageOf(Source());
    // The tab bar emits no signal when its index stays the same, so that case needs the direct
    // Refresh.
    if (first != Page())
        ShowPage(first);  // redraws through the tab's signal
    else
        Refresh();
}

void QtChartWindow::Refresh()
{
    if (!Source)
        return;
    // Fetched before setChart, after which the view no longer knows the old chart.
    QChart* old = View->chart();
    View->setChart(DrawChart(Shown(), Page()));
    // The view gives the previous chart back to us.
    delete old;
}

ChartModel QtChartWindow::Shown() const
{
    ChartModel chart = Source();
    // Counts that the source brings itself win over those made by the count button.
    if (chart.Counts.empty())
        chart.Counts = Counts;
    return chart;
}

void QtChartWindow::ShowCounts(std::vector<CountBar> counts)
{
    Counts = std::move(counts);
    if (Page() != ChartPage::Counts)
        ShowPage(ChartPage::Counts);  // redraws through the tab's signal
    else
        Refresh();
}

ChartPage QtChartWindow::Page() const
{
    // Valid only while the tabs stand in the order of ChartPage, because the index is cast without
    // a lookup.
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
