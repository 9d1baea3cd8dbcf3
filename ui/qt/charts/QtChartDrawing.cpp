#include "ui/qt/charts/QtChartDrawing.h"

#include "benchmark/SubBenchmarkIds.h"
#include "ui/qt/base/QtText.h"
#include "ui/qt/charts/QtPaintedBarMarks.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QHash>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <array>

namespace {

// The window's own font, a step larger for titles.
QFont ChartFont(int extraPoints = 0, bool bold = false)
{
    QFont font = QApplication::font();
    if (font.pointSize() > 0)
        font.setPointSize(font.pointSize() + extraPoints);
    font.setBold(bold);
    return font;
}

// One hue per group, far apart from its neighbours; the copies of a group
// are shades of it, from dark to light.
QColor FamilyColour(std::size_t group, std::size_t copy, std::size_t copies)
{
    static constexpr std::array<int, 8> hues = {210, 28, 120, 280, 0, 180, 50, 320};
    const int hue = hues[group % hues.size()];
    const int darkest = 70;
    const int lightest = 175;
    const int lightness = copies < 2 ? (darkest + lightest) / 2
                                     : darkest + static_cast<int>(copy) * (lightest - darkest) /
                                                     static_cast<int>(copies - 1);
    return QColor::fromHsl(hue, 170, lightness);
}

const QColor PassedColour(0, 128, 0);
const QColor FailedColour(255, 0, 0);
const QColor CurrentMarkColour(0, 0, 0);
const std::array<QColor, SubBenchmarksPerBenchmark> PartColours = {QColor(52, 101, 164), QColor(245, 121, 0), QColor(115, 160, 60)};

QChart* NewChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(ChartFont(1, true));
    chart->legend()->setFont(ChartFont());
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    return chart;
}

struct Axes {
    QAbstractAxis* Categories;  // a QBarCategoryAxis, or a QValueAxis under drawn names
    QAbstractAxis* Values;  // a QValueAxis, or a QLogValueAxis for totals far apart
    bool Logarithmic = false;
    QValueAxis* Linear() const { return qobject_cast<QValueAxis*>(Values); }
};

// Totals more than this far apart share a logarithmic axis, on which the
// fast candidates stay readable beside slow ones.
constexpr double LogarithmicSpan = 5.0;

// Names stand upright under their bars, so that thirty long names fit side
// by side; none is shortened. `lowest` is the smallest value drawn (0 when
// the chart has no use for a logarithmic axis).
QAbstractAxis* AddCategoryAxis(QChart* chart, const QStringList& categories)
{
    if (categories.size() >= PaintedMarksFrom) {
        auto* x = new QValueAxis;
        x->setRange(-0.5, static_cast<double>(categories.size()) - 0.5);
        x->setTickCount(2);
        x->setLabelsVisible(false);
        x->setGridLineVisible(false);
        chart->addAxis(x, Qt::AlignBottom);
        QMargins margins = chart->margins();
        margins.setBottom(margins.bottom() + static_cast<int>(BarNamesItem::Depth(categories, ChartFont())));
        chart->setMargins(margins);
        new BarNamesItem(chart, categories, ChartFont(), x->labelsBrush().color());
        return x;
    }
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    x->setLabelsAngle(-90);
    x->setLabelsFont(ChartFont());
    x->setTruncateLabels(false);
    x->setGridLineVisible(false);
    chart->addAxis(x, Qt::AlignBottom);
    return x;
}

Axes AddAxes(QChart* chart, const QStringList& categories, const QString& valueTitle, double top, double lowest = 0)
{
    QAbstractAxis* x = AddCategoryAxis(chart, categories);
    if (lowest > 0 && top / lowest > LogarithmicSpan) {
        auto* y = new QLogValueAxis;
        QString title = valueTitle;
        if (title.endsWith(QLatin1Char(')')))
            title.insert(title.size() - 1, QStringLiteral(", logarithmic"));
        else
            title += QStringLiteral(" (logarithmic)");
        y->setTitleText(title);
        y->setTitleFont(ChartFont());
        y->setLabelsFont(ChartFont());
        y->setLabelFormat(QStringLiteral("%g"));
        y->setBase(10);
        y->setMinorTickCount(8);
        y->setRange(lowest / 2, top * 1.5);
        chart->addAxis(y, Qt::AlignLeft);
        return {x, y, true};
    }
    auto* y = new QValueAxis;
    y->setTitleText(valueTitle);
    y->setTitleFont(ChartFont());
    y->setLabelsFont(ChartFont());
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setRange(0, top > 0 ? top : 1);
    y->applyNiceNumbers();
    chart->addAxis(y, Qt::AlignLeft);
    return {x, y, false};
}

// A little above `value` on the axis, whatever its kind.
double Above(const Axes& axes, double value)
{
    if (axes.Logarithmic)
        return value * 1.12;
    return value + (axes.Linear()->max() - axes.Linear()->min()) * 0.03;
}

void Attach(QChart* chart, QAbstractSeries* series, const Axes& axes)
{
    chart->addSeries(series);
    series->attachAxis(axes.Categories);
    series->attachAxis(axes.Values);
}

void HideFromLegend(QChart* chart, QAbstractSeries* series)
{
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

// Whiskers from the fastest to the slowest result, with caps, at the
// centres of bars (in category units: bar i stands at x = i). The bars'
// series is attached first.
void AddWhiskers(QChart* chart, const Axes& axes, const QList<Whisker>& whiskers)
{
    const QPen pen(QColor(0, 0, 0), 1.5);
    if (whiskers.size() >= PaintedMarksFrom) {
        new BarWhiskersItem(chart, chart->series().constFirst(), whiskers, pen);
        return;
    }
    for (const Whisker& w : whiskers) {
        auto* whisker = new QLineSeries;
        whisker->setName(QStringLiteral("fastest to slowest"));
        whisker->setPen(pen);
        for (const QPointF& point :
             {QPointF(w.X - w.HalfCap, w.Fastest), QPointF(w.X + w.HalfCap, w.Fastest), QPointF(w.X, w.Fastest),
              QPointF(w.X, w.Slowest), QPointF(w.X - w.HalfCap, w.Slowest), QPointF(w.X + w.HalfCap, w.Slowest)})
            whisker->append(point);
        Attach(chart, whisker, axes);
        HideFromLegend(chart, whisker);
    }
}

// A mark above the selected candidate's bar.
void MarkCurrent(QChart* chart, const Axes& axes, double x, double top)
{
    auto* mark = new QScatterSeries;
    mark->setName(QStringLiteral("Selected candidate"));
    mark->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    mark->setMarkerSize(11);
    mark->setColor(CurrentMarkColour);
    mark->setBorderColor(CurrentMarkColour);
    mark->append(x, Above(axes, top));
    Attach(chart, mark, axes);
}

// Each bar's value above it, so that a bar can be read without the axis.
// The bars' series is attached first.
void AddValueLabels(QChart* chart, const Axes& axes, const std::vector<QPointF>& tops)
{
    if (static_cast<qsizetype>(tops.size()) >= PaintedMarksFrom) {
        new BarValuesItem(chart, chart->series().constFirst(), QList<QPointF>(tops.begin(), tops.end()), ChartFont(-1),
                          axes.Values->labelsBrush().color());
        return;
    }
    auto* labels = new QScatterSeries;
    labels->setName(QStringLiteral("values"));
    labels->setMarkerSize(1);
    labels->setColor(Qt::transparent);
    labels->setBorderColor(Qt::transparent);
    labels->setPointLabelsFormat(QStringLiteral("@yPoint"));
    labels->setPointLabelsFont(ChartFont(-1));
    labels->setPointLabelsClipping(false);
    labels->setPointLabelsVisible(true);
    for (const QPointF& top : tops)
        labels->append(top);
    Attach(chart, labels, axes);
    HideFromLegend(chart, labels);
}

QChart* EmptyChart(const QString& title)
{
    QChart* chart = NewChart(title);
    chart->legend()->hide();
    return chart;
}

// The category label of a bar: its name, with the machine in front when
// machines are compared and a note when benchmarks of it failed.
QString BarLabel(const TimingGroup& group, const TimingBar& bar, ChartModel::Grouping grouping)
{
    QString label = ToQt(bar.Name);
    if (grouping == ChartModel::Grouping::Machines)
        label = ToQt(group.Title) + QStringLiteral(": ") + label;
    if (bar.FailedRuns > 0)
        label += bar.Runs == 0 ? QStringLiteral(" (failed)") : QStringLiteral(" (%1 failed)").arg(bar.FailedRuns);
    return label;
}

// Every bar of the model with its group, in drawing order.
using GroupedBars = std::vector<std::pair<const TimingGroup*, const TimingBar*>>;

GroupedBars AllBars(const ChartModel& model)
{
    GroupedBars bars;
    for (const TimingGroup& group : model.Groups)
        for (const TimingBar& bar : group.Bars)
            bars.emplace_back(&group, &bar);
    return bars;
}

double TopOf(const TimingBar& bar)
{
    return std::max(bar.Median, bar.Slowest);
}

// The smallest total that a bar or whisker reaches; 0 when none is timed.
double LowestOf(const GroupedBars& bars)
{
    double lowest = 0;
    for (const auto& [group, bar] : bars)
        if (bar->Runs > 0 && bar->Fastest > 0 && (lowest == 0 || bar->Fastest < lowest))
            lowest = bar->Fastest;
    return lowest;
}

double StackedTopOf(const TimingBar& bar)
{
    return bar.PartMedians[0] + bar.PartMedians[1] + bar.PartMedians[2];
}

// The bars' category labels, and the highest that `heightOf` reaches over
// them.
QStringList BarCategories(const GroupedBars& bars, const ChartModel& model, double (*heightOf)(const TimingBar&),
                          double& top)
{
    QStringList categories;
    top = 0;
    for (const auto& [group, bar] : bars) {
        categories << BarLabel(*group, *bar, model.GroupedBy);
        top = std::max(top, heightOf(*bar));
    }
    return categories;
}

// Copies of one implementation side by side, one colour family per
// implementation: every bar is a set of its own in a stacked series, with
// its value in its own category and nothing in the others, so that each
// bar can wear its own shade. The legend names the implementations.
QChart* DrawTotalsByImplementation(const ChartModel& model)
{
    const auto bars = AllBars(model);
    double top = 0;
    const QStringList categories = BarCategories(bars, model, TopOf, top);
    QChart* chart = NewChart(QStringLiteral("Benchmark totals per candidate copy"));
    const Axes axes = AddAxes(chart, categories, QString::fromLatin1(TotalAxisTitle), top * 1.08, LowestOf(bars));

    auto* series = new QStackedBarSeries;
    series->setBarWidth(0.7);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const auto [group, bar] = bars[i];
        const auto groupIndex = static_cast<std::size_t>(group - model.Groups.data());
        const auto copyIndex = static_cast<std::size_t>(bar - group->Bars.data());
        auto* set = new QBarSet(ToQt(bar->Name));
        for (std::size_t k = 0; k < bars.size(); ++k)
            set->append(k == i ? bar->Median : 0.0);
        set->setColor(FamilyColour(groupIndex, copyIndex, group->Bars.size()));
        set->setPen(Qt::NoPen);
        series->append(set);
    }
    Attach(chart, series, axes);
    // A long row of implementations would shorten their names: beyond a
    // few, the legend stands in a column beside the bars.
    if (model.Groups.size() > 4)
        chart->legend()->setAlignment(Qt::AlignRight);
    // One legend entry per implementation: its first copy's, named after it.
    const QList<QLegendMarker*> markers = chart->legend()->markers(series);
    for (qsizetype i = 0; i < markers.size(); ++i) {
        const auto [group, bar] = bars[static_cast<std::size_t>(i)];
        const bool first = bar == &group->Bars.front();
        markers[i]->setVisible(first);
        if (first)
            markers[i]->setLabel(ToQt(group->Title));
    }
    std::vector<QPointF> values;
    QList<Whisker> whiskers;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const TimingBar& bar = *bars[i].second;
        if (bar.Runs > 1)
            whiskers.append({static_cast<double>(i), bar.Fastest, bar.Slowest, 0.15});
        if (bar.Current)
            MarkCurrent(chart, axes, static_cast<double>(i), TopOf(bar));
        if (bar.Runs > 0)
            values.emplace_back(static_cast<double>(i), bar.Median);
    }
    AddWhiskers(chart, axes, whiskers);
    AddValueLabels(chart, axes, values);
    return chart;
}

// The same candidate on several machines side by side: a set per machine,
// the candidates as categories.
QChart* DrawTotalsByMachine(const ChartModel& model)
{
    // Each name's category by lookup, so that thousands of candidates
    // take time in proportion to their number.
    QStringList categories;
    QHash<QString, qsizetype> categoryOf;
    double top = 0;
    for (const auto& [group, bar] : AllBars(model)) {
        const QString name = ToQt(bar->Name);
        if (!categoryOf.contains(name)) {
            categoryOf.insert(name, categories.size());
            categories << name;
        }
        top = std::max(top, TopOf(*bar));
    }
    QChart* chart = NewChart(QStringLiteral("Benchmark totals per machine"));
    const Axes axes =
        AddAxes(chart, categories, QString::fromLatin1(TotalAxisTitle), top * 1.08, LowestOf(AllBars(model)));

    auto* series = new QBarSeries;
    const double groupWidth = 0.8;
    series->setBarWidth(groupWidth);
    const auto machines = static_cast<double>(model.Groups.size());
    std::vector<std::vector<const TimingBar*>> placedBars;  // per machine, per category
    for (std::size_t m = 0; m < model.Groups.size(); ++m) {
        const TimingGroup& machine = model.Groups[m];
        auto* set = new QBarSet(ToQt(machine.Title));
        std::vector<const TimingBar*> byCategory(static_cast<std::size_t>(categories.size()), nullptr);
        for (const TimingBar& bar : machine.Bars)
            byCategory[static_cast<std::size_t>(categoryOf.value(ToQt(bar.Name)))] = &bar;
        for (const TimingBar* bar : byCategory)
            set->append(bar ? bar->Median : 0.0);
        set->setColor(FamilyColour(m, 1, 3));
        set->setPen(Qt::NoPen);
        series->append(set);
        placedBars.push_back(std::move(byCategory));
    }
    // The bars first, so that whiskers and values stand in front of them.
    Attach(chart, series, axes);
    std::vector<QPointF> values;
    QList<Whisker> whiskers;
    for (std::size_t m = 0; m < placedBars.size(); ++m) {
        // Bars of one category share its width in machine order.
        const double barWidth = groupWidth / machines;
        const double offset = -groupWidth / 2 + (static_cast<double>(m) + 0.5) * barWidth;
        for (std::size_t k = 0; k < placedBars[m].size(); ++k) {
            const TimingBar* bar = placedBars[m][k];
            if (bar && bar->Runs > 1)
                whiskers.append({static_cast<double>(k) + offset, bar->Fastest, bar->Slowest, barWidth / 4});
            if (bar && bar->Runs > 0)
                values.emplace_back(static_cast<double>(k) + offset, bar->Median);
        }
    }
    AddWhiskers(chart, axes, whiskers);
    AddValueLabels(chart, axes, values);
    return chart;
}

QChart* DrawParts(const ChartModel& model)
{
    const auto bars = AllBars(model);
    double top = 0;
    const QStringList categories = BarCategories(bars, model, StackedTopOf, top);
    QChart* chart = NewChart(QStringLiteral("Sub-benchmark times per candidate copy"));
    const Axes axes = AddAxes(chart, categories, QString::fromLatin1(PartsAxisTitle), top * 1.08);
    auto* series = new QStackedBarSeries;
    series->setBarWidth(0.7);
    for (std::size_t part = 0; part < SubBenchmarkIds.size(); ++part) {
        auto* set = new QBarSet(QString::fromLatin1(SubBenchmarkName(SubBenchmarkIds[part])));
        for (const auto& [group, bar] : bars)
            set->append(bar->PartMedians[part]);
        set->setColor(PartColours[part]);
        set->setPen(Qt::NoPen);
        series->append(set);
    }
    Attach(chart, series, axes);
    for (std::size_t i = 0; i < bars.size(); ++i)
        if (bars[i].second->Current) {
            MarkCurrent(chart, axes, static_cast<double>(i), StackedTopOf(*bars[i].second));
        }
    return chart;
}

QChart* DrawVerdicts(const ChartModel& model)
{
    QStringList categories;
    int top = 0;
    for (const VerdictBar& bar : model.Verdicts) {
        categories << ToQt(bar.Name);
        top = std::max(top, bar.Passed + bar.Failed);
    }
    QChart* chart = NewChart(QStringLiteral("Validation verdicts per candidate copy"));
    const Axes axes = AddAxes(chart, categories, QString::fromLatin1(VerdictAxisTitle), top + 0.5);
    // Counts of runs: whole numbers only.
    axes.Linear()->setRange(0, top + 1);
    axes.Linear()->setTickType(QValueAxis::TicksDynamic);
    axes.Linear()->setTickAnchor(0);
    axes.Linear()->setTickInterval(std::max(1, (top + 1) / 10));
    auto* series = new QStackedBarSeries;
    series->setBarWidth(0.7);
    auto* passed = new QBarSet(QStringLiteral("Passed"));
    auto* failed = new QBarSet(QStringLiteral("Failed"));
    for (const VerdictBar& bar : model.Verdicts) {
        passed->append(bar.Passed);
        failed->append(bar.Failed);
    }
    passed->setColor(PassedColour);
    failed->setColor(FailedColour);
    for (QBarSet* set : {passed, failed}) {
        set->setPen(Qt::NoPen);
        series->append(set);
    }
    Attach(chart, series, axes);
    for (std::size_t i = 0; i < model.Verdicts.size(); ++i)
        if (model.Verdicts[i].Current)
            MarkCurrent(chart, axes, static_cast<double>(i), model.Verdicts[i].Passed + model.Verdicts[i].Failed);
    return chart;
}


// Each row a dot at its ratio and a bar over its interval, the rows top to
// bottom in the model's order, coloured by sub-benchmark, and a line at 1:
// an interval that crosses it shows no difference.
QChart* DrawForest(const ChartModel& model)
{
    const std::vector<ForestRow>& rows = model.Forest.Rows;
    QChart* chart = NewChart(QStringLiteral("Duel (%1) against %2")
                                 .arg(ToQt(model.Forest.Method), ToQt(model.Forest.Baseline)));
    const int count = static_cast<int>(rows.size());
    auto* y = new QCategoryAxis;
    y->setLabelsFont(ChartFont());
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    y->setTruncateLabels(false);
    y->setRange(-0.5, count - 0.5);
    y->setGridLineVisible(false);
    double low = 1;
    double high = 1;
    // A category axis takes its labels bottom up.
    for (int i = count - 1; i >= 0; --i) {
        const ForestRow& row = rows[static_cast<std::size_t>(i)];
        y->append(ToQt(row.Candidate + "  " + row.Part), count - 1 - i);
        low = std::min(low, row.Low);
        high = std::max(high, row.High);
    }
    auto* x = new QValueAxis;
    x->setTitleText(QString::fromUtf8(ForestAxisTitle));
    x->setTitleFont(ChartFont());
    x->setLabelsFont(ChartFont());
    x->setLabelFormat(QStringLiteral("%.3f"));
    const double margin = std::max((high - low) * 0.08, 0.002);
    x->setRange(low - margin, high + margin);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    const auto attach = [&](QAbstractSeries* series) {
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    };

    auto* one = new QLineSeries;
    one->setName(QStringLiteral("no difference"));
    one->setPen(QPen(QColor(90, 90, 90), 1.2, Qt::DashLine));
    one->append(1.0, -0.5);
    one->append(1.0, count - 0.5);
    attach(one);

    const QStringList parts = {QStringLiteral("Benchmark1"), QStringLiteral("Benchmark2"), QStringLiteral("Benchmark3"),
                               QStringLiteral("Total")};
    const std::array<QColor, 4> colours = {PartColours[0], PartColours[1], PartColours[2], QColor(0, 0, 0)};
    std::array<QScatterSeries*, 4> dots{};
    for (std::size_t part = 0; part < dots.size(); ++part) {
        dots[part] = new QScatterSeries;
        dots[part]->setName(parts[static_cast<int>(part)]);
        dots[part]->setMarkerShape(part == 3 ? QScatterSeries::MarkerShapeRectangle : QScatterSeries::MarkerShapeCircle);
        dots[part]->setMarkerSize(9);
        dots[part]->setColor(colours[part]);
        dots[part]->setBorderColor(colours[part]);
    }
    for (int i = 0; i < count; ++i) {
        const ForestRow& row = rows[static_cast<std::size_t>(i)];
        const qsizetype found = parts.indexOf(ToQt(row.Part));
        const std::size_t part = found < 0 ? 3 : static_cast<std::size_t>(found);
        const double at = count - 1 - i;
        auto* interval = new QLineSeries;
        interval->setPen(QPen(colours[part], 2.0));
        interval->append(row.Low, at);
        interval->append(row.High, at);
        attach(interval);
        HideFromLegend(chart, interval);
        dots[part]->append(row.Ratio, at);
    }
    for (QScatterSeries* series : dots)
        attach(series);
    return chart;
}

// Each candidate's estimated cycles per call, the three sub-benchmarks
// stacked, in the order of the model (fewest first).
QChart* DrawCounts(const ChartModel& model)
{
    QStringList categories;
    double top = 0;
    for (const CountBar& bar : model.Counts) {
        categories << ToQt(bar.Name);
        top = std::max(top, bar.CyclesPerCall[0] + bar.CyclesPerCall[1] + bar.CyclesPerCall[2]);
    }
    QChart* chart = NewChart(QStringLiteral("Estimated cycles per call per candidate (counted, not timed)"));
    const Axes axes = AddAxes(chart, categories, QString::fromLatin1(CountsAxisTitle), top * 1.08);
    auto* series = new QStackedBarSeries;
    series->setBarWidth(0.7);
    for (std::size_t part = 0; part < SubBenchmarkIds.size(); ++part) {
        auto* set = new QBarSet(QString::fromLatin1(SubBenchmarkName(SubBenchmarkIds[part])));
        for (const CountBar& bar : model.Counts)
            set->append(bar.CyclesPerCall[part]);
        set->setColor(PartColours[part]);
        set->setPen(Qt::NoPen);
        series->append(set);
    }
    Attach(chart, series, axes);
    return chart;
}

QChart* DrawPage(const ChartModel& chart, ChartPage page)
{
    switch (page) {
    case ChartPage::Totals:
        if (!chart.HasTimings())
            return EmptyChart(QStringLiteral("The report holds no benchmark results"));
        return chart.GroupedBy == ChartModel::Grouping::Machines ? DrawTotalsByMachine(chart)
                                                                  : DrawTotalsByImplementation(chart);
    case ChartPage::Parts:
        if (!chart.HasTimings())
            return EmptyChart(QStringLiteral("The report holds no benchmark results"));
        return DrawParts(chart);
    case ChartPage::Verdicts:
        if (!chart.HasVerdicts())
            return EmptyChart(QStringLiteral("The report holds no validation results"));
        return DrawVerdicts(chart);
    case ChartPage::Forest:
        if (!chart.HasForest())
            return EmptyChart(QStringLiteral("No duel has run"));
        return DrawForest(chart);
    case ChartPage::Counts:
        if (!chart.HasCounts())
            return EmptyChart(QStringLiteral("No counts yet: --instructions counts the candidates"));
        return DrawCounts(chart);
    }
    return EmptyChart(QString());
}

}  // namespace

QChart* DrawChart(const ChartModel& chart, ChartPage page)
{
    QChart* drawn = DrawPage(chart, page);
    if (!chart.Caption.empty())
        drawn->setTitle(drawn->title() + QStringLiteral("<br><small>") + ToQt(chart.Caption).toHtmlEscaped() +
                        QStringLiteral("</small>"));
    return drawn;
}
