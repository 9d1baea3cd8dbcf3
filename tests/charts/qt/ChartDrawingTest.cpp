/*
 * Draws chart models with Qt and inspects the result at three levels: the series and axes of the
 * chart object, the pixels or text boxes after layout, and the SVG and PNG files. Further tests
 * drive the real main form with its chart window, and an unattended batch through the console
 * view. Bars are identified by their position on the category axis, so x = 0 is the first
 * candidate, and marks, whiskers and value labels use the same coordinate. The drawing fixture
 * creates a new view for each test, while the file tests work inside a temporary working folder.
 */
#include "app/MainUnit.h"
#include "benchmark/BenchmarkSettings.h"
#include "candidates/CandidateTable.h"
#include "charts/ChartBuilding.h"
#include "charts/ChartFiles.h"
#include "charts/ChartSamples.h"
#include "platform/TextFiles.h"
#include "results/MeasurementRecord.h"
#include "tests/support/WholeFile.h"
#include "ui/qt/QtView.h"
#include "ui/qt/charts/ConsoleChartView.h"
#include "ui/qt/charts/QtChartDrawing.h"
#include "ui/qt/charts/QtChartFiles.h"
#include "ui/qt/charts/QtChartWindow.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QToolButton>
#include <QValueAxis>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Qt requires argc and argv to stay valid as long as the application object lives, hence storage
// that outlasts every test.
int argc = 1;
// A writable array, because argv holds pointers to non-const characters.
char name[] = "test_charts_qt";
char* argv[] = {name, nullptr};

// Display names in table order. They serve both as the candidate list for the models and as the
// expected categories on the axis.
std::vector<std::string> BuiltInNames()
{
    std::vector<std::string> names;
    for (const CandidateRow& row : CandidateTable())
        names.emplace_back(row.DisplayName);
    return names;
}

QStringList ToQt(const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& n : names)
        list << QString::fromStdString(n);
    return list;
}

// Picks the series of one Qt type out of the chart. The chart still owns them, so the pointers
// must not be used after the chart is destroyed.
template <class Series>
std::vector<Series*> SeriesOf(QChart* chart)
{
    std::vector<Series*> found;
    for (QAbstractSeries* series : chart->series())
        if (auto* s = qobject_cast<Series*>(series))
            found.push_back(s);
    return found;
}

// The mark of the selected candidate, apart from the values over the bars.
std::vector<QScatterSeries*> SelectionMarksOf(QChart* chart)
{
    std::vector<QScatterSeries*> marks;
    for (QScatterSeries* series : SeriesOf<QScatterSeries>(chart))
        if (series->name() == QStringLiteral("Selected candidate"))
            marks.push_back(series);
    return marks;
}

// Gives null when the chart has no horizontal axis or its first one is not a category axis. Tests
// that use the result without a check rely on the chart having bars.
QBarCategoryAxis* CategoryAxisOf(QChart* chart)
{
    const auto axes = chart->axes(Qt::Horizontal);
    return axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes.first());
}

// A private folder that is the working folder while the test runs.
class TemporaryFolder {
public:
    // Must be created inside a running test, because the folder name contains the name of the
    // current test. The old working folder is saved before the body changes it.
    TemporaryFolder() : Saved(std::filesystem::current_path())
    {
        Path = std::filesystem::temp_directory_path() /
               ("strlcomp-charts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name depends only on the seed and the test, so an earlier run may have left a folder
        // of the same name; stale files in it could make an existence check pass wrongly.
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
        std::filesystem::current_path(Path);
    }
    ~TemporaryFolder()
    {
        // Leave the folder before deleting it: some systems refuse to remove the working folder,
        // and later tests need one that exists.
        std::filesystem::current_path(Saved);
        std::filesystem::remove_all(Path);
    }
    std::filesystem::path Path;

private:
    std::filesystem::path Saved;
};

ChartSample Timing(const std::string& candidate, double a, double b, double c)
{
    return {candidate, ChartSample::Kind::Timing, {a, b, c}, a + b + c};
}

ChartSample Verdict(const std::string& candidate, bool passed)
{
    return {candidate, passed ? ChartSample::Kind::Passed : ChartSample::Kind::Failed};
}

// The chart of a report holding these measurements.
ChartModel ReportChart(const std::vector<ChartSample>& samples, const std::string& current = "")
{
    return ChartOfSamples(samples, BuiltInNames(), current);
}

// The twelve built-ins, totals 300, 307, 314, ...
std::vector<ChartSample> TwelveBenchmarks()
{
    std::vector<ChartSample> samples;
    double total = 300;
    for (const std::string& n : BuiltInNames()) {
        // The third part takes up the rest so that the three parts add up to the total: 100 + 100
        // + 107 = 307 for the second candidate.
        samples.push_back(Timing(n, 100, 100, total - 200));
        total += 7;
    }
    return samples;
}

class ChartDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt reads this variable when the application object is created, so it must be set before
        // the view is made. The offscreen platform lets the tests run without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        view = std::make_unique<QtView>(argc, argv);
    }
    std::unique_ptr<QtView> view;
};

TEST_F(ChartDrawingTest, TwelveBuiltInsStandInListOrderInOneColourFamilyPerImplementation)
{
    const std::unique_ptr<QChart> chart(
        DrawChart(ReportChart(TwelveBenchmarks(), "StrLComp_XQZ_PAS_1_c"), ChartPage::Totals));
    ASSERT_NE(CategoryAxisOf(chart.get()), nullptr);
    EXPECT_EQ(CategoryAxisOf(chart.get())->categories(), ToQt(BuiltInNames()));
    EXPECT_EQ(qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).first())->titleText(), TotalAxisTitle);

    const auto stacks = SeriesOf<QStackedBarSeries>(chart.get());
    ASSERT_EQ(stacks.size(), 1u);
    const QList<QBarSet*> sets = stacks[0]->barSets();
    ASSERT_EQ(sets.size(), 12);
    // Each copy has a bar set of its own, which gives it its own colour. Set i holds a value at
    // category i only and zero elsewhere, so the stack at each place shows a single bar: set 2 is
    // 314 at k = 2 and 0 at the other eleven.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(sets[i]->label(), ToQt(BuiltInNames())[i]);
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(sets[i]->at(k), k == i ? 300 + 7 * i : 0) << i << " " << k;
    }
    // Copies of one implementation share a hue and differ in shade; the
    // implementations differ in hue.
    for (int group = 0; group < 3; ++group) {
        std::set<int> shades;
        for (int copy = 0; copy < 4; ++copy) {
            const QColor colour = sets[group * 4 + copy]->color();
            EXPECT_EQ(colour.hslHue(), sets[group * 4]->color().hslHue());
            // Four different lightness values in the set mean that no two copies of the
            // implementation look alike.
            shades.insert(colour.lightness());
        }
        EXPECT_EQ(shades.size(), 4u);
    }
    EXPECT_NE(sets[0]->color().hslHue(), sets[4]->color().hslHue());
    EXPECT_NE(sets[4]->color().hslHue(), sets[8]->color().hslHue());

    // One bar each: no whiskers; the selected candidate carries the mark.
    EXPECT_TRUE(SeriesOf<QLineSeries>(chart.get()).empty());
    const auto marks = SelectionMarksOf(chart.get());
    ASSERT_EQ(marks.size(), 1u);
    ASSERT_EQ(marks[0]->count(), 1);
    // The selected candidate is at index 6 of the table, and its mark must stand above its bar,
    // whose total is 342.
    EXPECT_EQ(marks[0]->at(0).x(), 6);
    EXPECT_GT(marks[0]->at(0).y(), 300 + 7 * 6);
}

TEST_F(ChartDrawingTest, RepeatedLinesDrawTheMedianWithAWhiskerFromFastestToSlowest)
{
    const std::unique_ptr<QChart> chart(DrawChart(
        ReportChart({Timing("StrLCompRTL_b", 1, 1, 98), Timing("StrLCompRTL_b", 1, 1, 138),
                     Timing("StrLCompRTL_b", 1, 1, 108), Timing("StrLCompRTL_a", 1, 1, 48)}),
        ChartPage::Totals));
    EXPECT_EQ(CategoryAxisOf(chart.get())->categories(), QStringList({"StrLCompRTL_a", "StrLCompRTL_b"}));
    const QList<QBarSet*> sets = SeriesOf<QStackedBarSeries>(chart.get()).at(0)->barSets();
    // The totals of StrLCompRTL_b are 100, 140 and 110, so the median is 110 and the whisker runs
    // from 100 to 140. StrLCompRTL_a has one run and gets no whisker.
    EXPECT_EQ(sets.at(1)->at(1), 110);
    const auto whiskers = SeriesOf<QLineSeries>(chart.get());
    ASSERT_EQ(whiskers.size(), 1u);
    double low = 1e9, high = -1e9;
    for (const QPointF& point : whiskers[0]->points()) {
        // The bar's centre is x = 1; the tolerance leaves room for the parts of the whisker that
        // reach to either side.
        EXPECT_NEAR(point.x(), 1, 0.2);
        low = std::min(low, point.y());
        high = std::max(high, point.y());
    }
    EXPECT_EQ(low, 100);
    EXPECT_EQ(high, 140);
}

TEST_F(ChartDrawingTest, TheSecondViewStacksTheThreeSubBenchmarks)
{
    const std::unique_ptr<QChart> chart(DrawChart(
        ReportChart({Timing("StrLCompRTL_a", 10, 20, 30), Timing("StrLCompRTL_c", 1, 2, 3),
                     Timing("StrLCompRTL_c", 3, 4, 5)}),
        ChartPage::Parts));
    EXPECT_EQ(CategoryAxisOf(chart.get())->categories(), QStringList({"StrLCompRTL_a", "StrLCompRTL_c"}));
    const QList<QBarSet*> sets = SeriesOf<QStackedBarSeries>(chart.get()).at(0)->barSets();
    ASSERT_EQ(sets.size(), 3);
    // Rows are sub-benchmarks and columns are candidates. For StrLCompRTL_c the two runs give the
    // medians (1 + 3) / 2 = 2, (2 + 4) / 2 = 3 and (3 + 5) / 2 = 4.
    const double expected[3][2] = {{10, 2}, {20, 3}, {30, 4}};
    // On this page a bar set stands for a sub-benchmark and spans all candidates, unlike the
    // totals page, where a set stands for one copy.
    for (int part = 0; part < 3; ++part) {
        EXPECT_EQ(sets[part]->label(), "Benchmark" + QString::number(part + 1));
        EXPECT_EQ(sets[part]->at(0), expected[part][0]);
        EXPECT_EQ(sets[part]->at(1), expected[part][1]);
    }
}

TEST_F(ChartDrawingTest, ValidationLinesShowPassedAndFailedInTwoColours)
{
    const ChartModel model = ReportChart({Verdict("StrLComp_XQZ_PAS_1_a", true), Verdict("StrLComp_XQZ_PAS_1_b", false),
                                          Verdict("StrLComp_XQZ_PAS_1_a", true)});
    ASSERT_EQ(FirstPageOf(model), ChartPage::Verdicts);
    const std::unique_ptr<QChart> chart(DrawChart(model, ChartPage::Verdicts));
    EXPECT_EQ(CategoryAxisOf(chart.get())->categories(),
              QStringList({"StrLComp_XQZ_PAS_1_a", "StrLComp_XQZ_PAS_1_b"}));
    const QList<QBarSet*> sets = SeriesOf<QStackedBarSeries>(chart.get()).at(0)->barSets();
    ASSERT_EQ(sets.size(), 2);
    EXPECT_EQ(sets[0]->label(), "Passed");
    EXPECT_EQ(sets[0]->color(), QColor(0, 128, 0));
    EXPECT_EQ(sets[1]->label(), "Failed");
    EXPECT_EQ(sets[1]->color(), QColor(255, 0, 0));
    // Set 0 counts passes and set 1 failures. The two passes of the first candidate add up
    // although another candidate's line stands between them.
    EXPECT_EQ(sets[0]->at(0), 2);
    EXPECT_EQ(sets[1]->at(0), 0);
    EXPECT_EQ(sets[0]->at(1), 0);
    EXPECT_EQ(sets[1]->at(1), 1);
}

TEST_F(ChartDrawingTest, TwoMachinesStandSideBySidePerCandidate)
{
    ComparedSource first{"a.txt", "Machine A", {}};
    // A comparison works on totals alone, so only the name and the total of each sample are
    // carried over.
    for (const ChartSample& sample : TwelveBenchmarks())
        first.Totals.emplace_back(sample.Name, sample.Total);
    const ComparedSource second{"b.txt", "Machine B", {{"StrLCompRTL_a", 3}, {"StrLCompRTL_a", 5}}};
    const ChartModel model = ChartOfComparison({first, second});
    const std::unique_ptr<QChart> chart(DrawChart(model, ChartPage::Totals));
    EXPECT_EQ(CategoryAxisOf(chart.get())->categories(), ToQt(BuiltInNames()));
    // Machines are drawn as a plain bar series with one set per machine, which puts the bars next
    // to each other instead of stacking them.
    const auto series = SeriesOf<QBarSeries>(chart.get());
    ASSERT_EQ(series.size(), 1u);
    const QList<QBarSet*> sets = series[0]->barSets();
    ASSERT_EQ(sets.size(), 2);
    EXPECT_EQ(sets[0]->label(), "Machine A");
    EXPECT_EQ(sets[1]->label(), "Machine B");
    EXPECT_EQ(sets[0]->at(0), 300);
    // Machine B measured 3 and 5 for the first candidate, so its bar is the median 4. A candidate
    // it never measured has the value 0, which keeps the later bars under the right names.
    EXPECT_EQ(sets[1]->at(0), 4);
    EXPECT_EQ(sets[1]->at(5), 0);
    EXPECT_NE(sets[0]->color(), sets[1]->color());
    EXPECT_EQ(SeriesOf<QLineSeries>(chart.get()).size(), 1u);  // machine B's two runs
}

// The chart laid out at its size and drawn, as a file would hold it.
QImage Rendered(QChart* chart, QSize size)
{
    // The view takes ownership of the chart as soon as it is constructed; this is undone before
    // returning.
    QChartView view(chart);
    view.resize(size);
    chart->resize(size);
    // Layout normally waits for the event loop. Activating it and delivering the posted events
    // settles the geometry now, so that both the picture and later coordinate mappings use the
    // final plot area.
    chart->layout()->activate();
    QCoreApplication::sendPostedEvents();
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Source and target rectangles are equal, so one chart unit is one pixel, and a position
    // mapped by the chart can be looked up directly in the image.
    view.scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    // Setting another chart releases the previous one from the view's ownership. Without this the
    // view would delete the caller's chart on return, and the caller's smart pointer would delete
    // it a second time.
    view.setChart(new QChart);  // the caller keeps its chart
    return image;
}

// The whisker stands in front of its bar: below the median, down to the
// fastest total, its line is seen, on both kinds of chart.
TEST_F(ChartDrawingTest, TheWhiskersLowerHalfIsDrawnInFrontOfTheBar)
{
    ComparedSource first{"a.txt", "Machine A", {{"StrLCompRTL_a", 100}, {"StrLCompRTL_a", 200}, {"StrLCompRTL_a", 300}}};
    const ComparedSource second{"b.txt", "Machine B", {{"StrLCompRTL_a", 250}}};
    // Both models give StrLCompRTL_a the totals 100, 200 and 300: a bar up to 200 with a whisker
    // from 100 to 300. The second one adds another machine beside it.
    const ChartModel models[] = {
        ReportChart({Timing("StrLCompRTL_a", 0, 0, 100), Timing("StrLCompRTL_a", 0, 0, 200),
                     Timing("StrLCompRTL_a", 0, 0, 300)}),
        ChartOfComparison({first, second}),
    };
    for (const ChartModel& model : models) {
        std::unique_ptr<QChart> chart(DrawChart(model, ChartPage::Totals));
        const QSize size(600, 500);
        const QImage image = Rendered(chart.get(), size);
        const auto whiskers = SeriesOf<QLineSeries>(chart.get());
        ASSERT_EQ(whiskers.size(), 1u);
        const double x = whiskers[0]->at(2).x();  // the vertical line
        // The height 150 lies inside the bar and on the lower half of the whisker, so the pixel
        // there shows which of the two was painted last. The mapping needs the layout that the
        // rendering has just done.
        const QPointF inBar = chart->mapToPosition(QPointF(x, 150), whiskers[0]);
        const QColor seen = image.pixelColor(inBar.toPoint());
        // Lightness runs from 0 to 255; a value under 60 is expected of the dark line, not of the
        // bar's fill.
        EXPECT_LT(seen.lightness(), 60) << "at " << inBar.x() << "," << inBar.y() << ": " << seen.name().toStdString();
    }
}

TEST_F(ChartDrawingTest, BarsCarryTheirValuesAndNamesOutsideAsciiStayWhole)
{
    // The last two bytes are one accented letter in UTF-8. Converting them one at a time would put
    // two wrong characters on the axis.
    const std::string cafe = "StrLCompCaf\xC3\xA9";
    const ChartModel model = ChartOfSamples({Timing("StrLCompRTL_a", 100, 100, 105), Timing(cafe, 10, 10, 10)},
                                            {"StrLCompRTL_a", cafe}, "");
    const std::unique_ptr<QChart> chart(DrawChart(model, ChartPage::Totals));
    EXPECT_EQ(CategoryAxisOf(chart.get())->categories(), QStringList({"StrLCompRTL_a", QString::fromUtf8(cafe)}));
    // Value labels belong to scatter series whose point labels are visible: x is the bar's index
    // and y its total. The comparison below also checks their order.
    std::vector<QPointF> values;
    for (QScatterSeries* series : SeriesOf<QScatterSeries>(chart.get()))
        if (series->pointLabelsVisible())
            for (const QPointF& point : series->points())
                values.push_back(point);
    EXPECT_EQ(values, (std::vector<QPointF>{{0, 305}, {1, 30}}));
    EXPECT_TRUE(SelectionMarksOf(chart.get()).empty());
}

// Fast candidates stay readable beside slow ones: totals more than five
// times apart share a logarithmic axis, on both kinds of chart.
TEST_F(ChartDrawingTest, TotalsFarApartShareALogarithmicAxis)
{
    // These totals are 145 and 245, less than a factor of two apart. Adding 1500 makes the largest
    // more than ten times the smallest.
    const std::vector<ChartSample> near = {Timing("StrLComp_XQZ_PAS_1_a", 45, 50, 50), Timing("StrLComp_XQZ_PAS_1_b", 80, 80, 85)};
    std::vector<ChartSample> far = near;
    far.push_back(Timing("StrLCompRTL_a", 500, 500, 500));
    ComparedSource first{"a.txt", "Machine A", {{"StrLComp_XQZ_PAS_1_a", 145}, {"StrLCompRTL_a", 1500}}};
    const ComparedSource second{"b.txt", "Machine B", {{"StrLComp_XQZ_PAS_1_a", 150}}};
    const struct {
        ChartModel Model;
        bool Logarithmic;
    } cases[] = {
        {ReportChart(near), false},
        {ReportChart(far), true},
        {ChartOfComparison({first, second}), true},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QChart> chart(DrawChart(c.Model, ChartPage::Totals));
        const auto axes = chart->axes(Qt::Vertical);
        ASSERT_EQ(axes.size(), 1);
        // The linear and the logarithmic axis are sibling classes in Qt, so this cast gives null
        // for a linear axis.
        EXPECT_EQ(qobject_cast<QLogValueAxis*>(axes.first()) != nullptr, c.Logarithmic);
        if (c.Logarithmic) {
            // The fast bar stands a good part of the slow one's height, where
            // a linear axis would leave it a tenth of it.
            Rendered(chart.get(), QSize(500, 400));
            // Plot area and mapping are meaningful only after the rendering above has laid out the
            // chart. Screen y grows downwards, so a bar's height is the foot minus the y of its
            // top.
            const double foot = chart->plotArea().bottom();
            const double fast = foot - chart->mapToPosition(QPointF(0, 145)).y();
            const double slow = foot - chart->mapToPosition(QPointF(0, 1500)).y();
            // On a linear axis the ratio would be 145 / 1500, just under 0.1, so a limit of one
            // fifth tells the two axes apart.
            EXPECT_GT(fast, slow / 5) << fast << " against " << slow;
        }
    }
}

// Every name under the bars stands whole and clear of its neighbours.
void ExpectReadableNames(const ChartModel& model, QSize size, const QStringList& names)
{
    // The view owns the drawn chart and deletes it at the end of the function.
    QChartView chartView(DrawChart(model, ChartPage::Totals));
    chartView.resize(size);
    // The labels get their final positions only once the view is shown and its pending events have
    // been handled.
    chartView.show();
    QApplication::processEvents();
    QBarCategoryAxis* axis = CategoryAxisOf(chartView.chart());
    EXPECT_FALSE(axis->labelsTruncated());
    std::vector<QRectF> boxes;
    for (QGraphicsItem* item : chartView.scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        // The scene also holds other text, such as titles. Only visible items whose text equals an
        // expected name count, so a shortened name is not collected and makes the count below
        // fail.
        if (!text || !text->isVisible() || !names.contains(text->toPlainText()))
            continue;
        boxes.push_back(text->sceneBoundingRect());
        EXPECT_TRUE(chartView.sceneRect().contains(boxes.back())) << text->toPlainText().toStdString();
    }
    ASSERT_EQ(boxes.size(), static_cast<std::size_t>(names.size()));
    // Visits each pair once. The boxes are shrunk by half a pixel on every side, so neighbours
    // that merely touch are accepted and only a real overlap fails.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].adjusted(0.5, 0.5, -0.5, -0.5).intersects(boxes[j].adjusted(0.5, 0.5, -0.5, -0.5)))
                << i << " " << j;
    EXPECT_EQ(QApplication::font().pointSize(), 8);
    // Only the family of the axis font is compared; its size is left free here.
    EXPECT_EQ(axis->labelsFont().family(), QApplication::font().family());
}

TEST_F(ChartDrawingTest, NamesStayWholeAndApartWithTheBuiltInsAndWithThirtyCandidates)
{
    const ChartModel twelve = ReportChart(TwelveBenchmarks());
    const ChartSize twelveSize = DefaultChartSize(twelve);
    ExpectReadableNames(twelve, QSize(twelveSize.Width, twelveSize.Height), ToQt(BuiltInNames()));

    // Thirty copies of long names, of eight implementations.
    std::vector<ChartSample> samples;
    QStringList names;
    for (int i = 0; i < 30; ++i) {
        // The number is the implementation and the letter the copy: i = 29 gives group 7 and
        // letter b. Thirty names thus form seven full groups and one of two copies, eight in all.
        const std::string n = "StrLComp_Loaded_SSE42_" + std::to_string(i / 4) + "_" + std::string(1, "abcd"[i % 4]);
        samples.push_back(Timing(n, 1, 2, 3 + i));
        names << QString::fromStdString(n);
    }
    // None of these names is in the built-in list, yet they are still grouped by implementation.
    const ChartModel thirty = ReportChart(samples);
    ASSERT_EQ(thirty.Groups.size(), 8u);
    const ChartSize thirtySize = DefaultChartSize(thirty);
    ExpectReadableNames(thirty, QSize(thirtySize.Width, thirtySize.Height), names);
}

TEST_F(ChartDrawingTest, SvgAndPngFilesAreWrittenAtTheRequestedSize)
{
    const TemporaryFolder folder;
    const ChartModel model = ReportChart(TwelveBenchmarks());
    WriteChartFile(model, "chart.svg", QSize(1000, 600));
    // The upper-case extension must work for writing as well, and the uneven size shows that the
    // requested numbers are used as given.
    WriteChartFile(model, "chart.PNG", QSize(1111, 555));

    QXmlStreamReader svg(QByteArray::fromStdString(ReadWholeFile("chart.svg")));
    QString texts;
    QString viewBox;
    while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement) {
            if (svg.name() == QStringLiteral("svg"))
                viewBox = svg.attributes().value(QStringLiteral("viewBox")).toString();
            if (svg.name() == QStringLiteral("text"))
                texts += svg.readElementText(QXmlStreamReader::IncludeChildElements) + QLatin1Char('\n');
        }
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    // The totals and, under them, the sub-benchmark view: each page of the size asked.
    EXPECT_EQ(viewBox, "0 0 1000 1200");
    for (const QString& n : ToQt(BuiltInNames()))
        EXPECT_TRUE(texts.contains(n)) << n.toStdString();
    EXPECT_TRUE(texts.contains(QString::fromLatin1(TotalAxisTitle)));
    EXPECT_TRUE(texts.contains(QString::fromLatin1(PartsAxisTitle)));

    QImage png;
    ASSERT_TRUE(png.load(QStringLiteral("chart.PNG"), "PNG"));
    // Two pages of 555 pixels each stand one above the other, which gives a height of 1110.
    EXPECT_EQ(png.size(), QSize(1111, 1110));
}

// Past a thousand bars the names, values and whiskers are painted apart
// from the axis and the series: every name and value still stands in the
// file, whole and in bar order.
TEST_F(ChartDrawingTest, AComparisonOfThousandsOfCandidatesNamesAndValuesEveryBarInOrder)
{
    const TemporaryFolder folder;
    ComparedSource machine{"a.txt", "Machine A", {}};
    QStringList names;
    QStringList medians;
    for (int i = 0; i < 1200; ++i) {
        names << QStringLiteral("StrLComp_Many_%1_a").arg(i, 4, 10, QLatin1Char('0'));
        // Two totals one apart give a median that ends in .5: i = 73 has 123 and 124, so its value
        // is 123.5. That ending is what later singles out the bar values among all the texts in
        // the file.
        machine.Totals.emplace_back(names.back().toStdString(), 100 + i % 50);
        machine.Totals.emplace_back(names.back().toStdString(), 101 + i % 50);
        medians << QStringLiteral("%1.5").arg(100 + i % 50);
    }
    const ChartModel model = ChartOfComparison({machine});
    const ChartSize size = DefaultChartSize(model);
    WriteChartFile(model, "many.svg", QSize(size.Width, size.Height));

    QXmlStreamReader svg(QByteArray::fromStdString(ReadWholeFile("many.svg")));
    QStringList texts;
    while (!svg.atEnd())
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QStringLiteral("text"))
            texts << svg.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    QStringList drawnNames;
    QStringList drawnValues;
    for (const QString& text : texts) {
        if (text.startsWith(QStringLiteral("StrLComp_Many_")))
            drawnNames << text;
        if (text.endsWith(QStringLiteral(".5")))
            drawnValues << text;
    }
    // Comparing whole lists catches a missing, repeated, shortened or misplaced entry, which a
    // search for single names would not.
    EXPECT_EQ(drawnNames, names);
    EXPECT_EQ(drawnValues, medians);
}

TEST_F(ChartDrawingTest, AFileThatCannotBeWrittenGivesTheFileError)
{
    const TemporaryFolder folder;
    const ChartModel model = ReportChart(TwelveBenchmarks());
    // Caught by hand because the exact message matters, not just the type. If nothing is thrown,
    // FAIL ends the test here.
    try {
        WriteChartFile(model, "no-such-folder/chart.png", QSize(800, 600));
        FAIL() << "no error";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Message(), "Cannot create file \"no-such-folder/chart.png\". No such file or directory");
    }
    // An extension that is not supported must be refused before a file is created.
    EXPECT_THROW(WriteChartFile(model, "chart.jpg", QSize(800, 600)), Exception);
    EXPECT_FALSE(std::filesystem::exists("chart.jpg"));
}

// Counts charts that the window drew between the two counter reads of one
// timed run: the chart is a new object after every redraw.
QtChartWindow* WatchedWindow = nullptr;
// Used only for comparing addresses and never dereferenced, since the chart it points to may be
// gone after a redraw.
QChart* ChartAtRunStart = nullptr;
// Flips at each counter read while a window is watched, so the reads must come in pairs: the first
// begins a timed run and the second ends it.
bool InsideTimedRun = false;
int ChartsDrawnInsideTimedRuns = 0;

// Stands in for the benchmark's counter function and returns the real counter value. At the end of
// a run it compares the window's chart with the one remembered at the start; a different object
// means that drawing took place inside the measured time. With no window watched it only passes
// the call on.
bool CounterThatWatchesTheChart(int64_t& count)
{
    if (WatchedWindow) {
        if (InsideTimedRun && WatchedWindow->Chart() != ChartAtRunStart)
            ++ChartsDrawnInsideTimedRuns;
        ChartAtRunStart = WatchedWindow->Chart();
        InsideTimedRun = !InsideTimedRun;
    }
    return QueryPerformanceCounter(count);
}

// The window's chart through the real window, its button and handlers.
class ChartWindowTest : public ChartDrawingTest {
protected:
    void SetUp() override
    {
        // The base class creates the view, which must exist before the form can be bound to it.
        ChartDrawingTest::SetUp();
        view->Bind(form);
        form.HandleEvent([&] { form.FormCreate(&form); });
        form.Show();
        QApplication::processEvents();
    }
    // An empty list stands for a chart without a category axis, as when the report holds no
    // results.
    QStringList Categories()
    {
        QBarCategoryAxis* axis = CategoryAxisOf(view->ChartWindow()->Chart());
        return axis ? axis->categories() : QStringList();
    }
    // Being a member of the derived class, the form is destroyed before the view it is bound to.
    TMainForm form;
};

TEST_F(ChartWindowTest, TheChartFollowsTheReportWhileItIsOpen)
{
    auto* button = qobject_cast<QToolButton*>(view->WidgetOf(form.ChartSpeedButton));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(144, 8, 23, 22));
    button->click();
    // Fetched after the click, because the click is what opens the chart window.
    QtChartWindow* window = view->ChartWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Chart()->title(), "The report holds no benchmark results");

    const ScopedBenchmarkSettings quick(
        {.ReadCounter = CounterThatWatchesTheChart, .FixedTableRepetitions = 1, .RandomTableRepetitions = 1});
    // Watching starts just before the benchmarks, so that the first counter read seen is the start
    // of a run.
    WatchedWindow = window;
    form.FunctionSelectionRadioGroup.SetItemIndex(5);
    // Two runs of the same candidate are needed for the whisker expected below.
    form.BenchmarkButton.Click();
    form.BenchmarkButton.Click();
    form.Repaint();
    // Ends the watch, so the runs further down go unobserved and no pointer to the window outlives
    // this test.
    WatchedWindow = nullptr;
    EXPECT_EQ(ChartsDrawnInsideTimedRuns, 0);
    EXPECT_EQ(Categories(), QStringList({"StrLComp_XQZ_PAS_1_b"}));
    EXPECT_EQ(SeriesOf<QLineSeries>(window->Chart()).size(), 1u);
    EXPECT_EQ(SelectionMarksOf(window->Chart()).size(), 1u);

    form.FunctionSelectionRadioGroup.SetItemIndex(0);
    form.BenchmarkButton.Click();
    form.ProcessMessages();
    // The candidate measured last comes first on the axis, because the order follows the candidate
    // list and not the report.
    EXPECT_EQ(Categories(), QStringList({"StrLCompRTL_a", "StrLComp_XQZ_PAS_1_b"}));

    form.CleanResultsButton.Click();
    form.ProcessMessages();
    // Cleaning leaves one run per candidate, and a single run has no whisker.
    EXPECT_TRUE(SeriesOf<QLineSeries>(window->Chart()).empty());

    window->ShowPage(ChartPage::Parts);
    EXPECT_EQ(SeriesOf<QStackedBarSeries>(window->Chart()).at(0)->barSets().size(), 3);

    form.ClearButton.Click();
    form.ProcessMessages();
    EXPECT_EQ(window->Chart()->title(), "The report holds no benchmark results");
}

TEST_F(ChartWindowTest, ValidationLinesOpenTheVerdictsPage)
{
    // The line must be in the report before the window opens, since the test expects the opening
    // page to suit what the report already holds.
    form.AddReportLine(ValidationRecord("StrLComp_XQZ_PAS_1_a", "4", 0, true));
    form.ChartSpeedButton.Click();
    EXPECT_EQ(view->ChartWindow()->Page(), ChartPage::Verdicts);
    EXPECT_EQ(Categories(), QStringList({"StrLComp_XQZ_PAS_1_a"}));
}

// An unattended batch with --chart and no display: the console view
// draws the chart off screen after the batch.
TEST(UnattendedChart, BenchmarkAllWithChartWritesResultsThenTheChart)
{
    // Declared first and therefore destroyed last, after the form and the console view. The chart
    // and the results file are both given by name relative to this folder.
    const TemporaryFolder folder;
    const ScopedBenchmarkSettings quick({.FixedTableRepetitions = 1, .RandomTableRepetitions = 1});
    ConsoleChartView console;
    TMainForm form;
    // The options must be in place before FormCreate runs and before the batch starts.
    form.CommandLine = ReadProgramOptions({"/B", "--chart=batch.svg"}, true);
    console.Bind(form);
    form.HandleEvent([&] { form.FormCreate(&form); });
    EXPECT_EQ(console.Run(form), 0);
    EXPECT_TRUE(FileExists(form.BenchmarkFileName));
    const std::string svg = ReadWholeFile("batch.svg");
    for (const std::string& n : BuiltInNames())
        EXPECT_NE(svg.find(n), std::string::npos) << n;
    // Where it comes from, and the sub-benchmark view under the totals; no
    // candidate marked, since nobody selected one.
    for (const std::string& text : {form.BatchContext.MachineTag, form.BatchContext.IsoDateTime.substr(0, 10),
                                    form.BatchContext.Version, std::string(PartsAxisTitle)})
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    EXPECT_EQ(svg.find("Selected candidate"), std::string::npos);
}

TEST(UnattendedChart, AChartThatCannotBeWrittenEndsTheRunWithAnErrorAfterTheResults)
{
    const TemporaryFolder folder;
    const ScopedBenchmarkSettings quick({.FixedTableRepetitions = 1, .RandomTableRepetitions = 1});
    ConsoleChartView console;
    TMainForm form;
    form.CommandLine = ReadProgramOptions({"/B", "--chart=missing/batch.png"}, true);
    console.Bind(form);
    form.HandleEvent([&] { form.FormCreate(&form); });
    // The chart's folder does not exist, so the run returns 1 and shows one error. The results
    // file must still be there, because a failed chart may not cost the measurements.
    EXPECT_EQ(console.Run(form), 1);
    EXPECT_EQ(console.ErrorsShown(), 1);
    EXPECT_TRUE(form.Closed());
    EXPECT_TRUE(FileExists(form.BenchmarkFileName));
}

}  // namespace
