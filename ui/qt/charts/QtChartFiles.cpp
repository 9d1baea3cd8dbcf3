/*
 * Turns pages of a chart into one picture and writes it to disk. Both public functions go through
 * WritePages, which picks the format from the path and has SvgOf or PngOf paint the pages with
 * RenderPages onto a single surface. Each page gets its own offscreen view, which is rendered and
 * destroyed before the next is built. The picture is complete in memory before SaveBytesToFile
 * runs, so an exception while drawing leaves the target path untouched.
 */
#include "ui/qt/charts/QtChartFiles.h"

#include "charts/ChartFiles.h"
#include "platform/Exceptions.h"
#include "platform/TextFiles.h"
#include "ui/qt/charts/QtChartDrawing.h"

#include <QBuffer>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace {

// A chart view of that size, laid out as it would be on the screen.
class OffscreenChart {
public:
    OffscreenChart(const ChartModel& chart, ChartPage page, QSize size) : View(DrawChart(chart, page)), Size(size)
    {
        View.setRenderHint(QPainter::Antialiasing);
        View.resize(size);
        // The view is never shown, and Qt holds back the resize event of a hidden widget, so the
        // chart gets its size directly and its layout is activated at once.
        View.chart()->resize(size);
        View.chart()->layout()->activate();
        // Delivers layout work that Qt has posted as events, since no event loop runs between this
        // constructor and Render.
        QCoreApplication::sendPostedEvents();
    }
    // The chart's own rectangle of the scene, which also holds what series
    // drew before the layout gave them their place.
    void Render(QPainter& painter)
    {
        const QRectF whole(QPointF(0, 0), QSizeF(Size));
        View.scene()->render(&painter, whole, whole);
    }

private:
    QChartView View;
    QSize Size;
};

// Draws each page at `size`, one under the other.
void RenderPages(QPainter& painter, const ChartModel& chart, const std::vector<ChartPage>& pages, QSize size)
{
    for (std::size_t i = 0; i < pages.size(); ++i) {
        OffscreenChart drawn(chart, pages[i], size);
        painter.save();
        // Page i starts i page heights down: at a height of 640 the third page (i = 2) starts at y
        // = 1280. The save and restore around it keep the shifts from adding up.
        painter.translate(0, static_cast<double>(i) * size.height());
        drawn.Render(painter);
        painter.restore();
    }
}

QSize FileSize(const std::vector<ChartPage>& pages, QSize page)
{
    // Only the height grows with the pages: three of 960 x 640 give 960 x 1920.
    return QSize(page.width(), page.height() * static_cast<int>(pages.size()));
}

QByteArray SvgOf(const ChartModel& chart, const std::vector<ChartPage>& pages, QSize size, const std::string& path)
{
    const QSize whole = FileSize(pages, size);
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(whole);
    svg.setViewBox(QRect(QPoint(0, 0), whole));
    svg.setTitle(QString::fromLocal8Bit(path.c_str()));
    svg.setDescription(QStringLiteral("strlcomp-bench chart"));
    QPainter painter(&svg);
    RenderPages(painter, chart, pages, size);
    // The generator writes its document when painting ends, so the buffer must not be read before
    // this.
    painter.end();
    return buffer.data();
}

QByteArray PngOf(const ChartModel& chart, const std::vector<ChartPage>& pages, QSize size)
{
    QImage image(FileSize(pages, size), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it needs a fill before anything is painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderPages(painter, chart, pages, size);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw Exception("The chart could not be drawn as PNG");
    return buffer.data();
}

void WritePages(const ChartModel& chart, const std::vector<ChartPage>& pages, const std::string& path, QSize size)
{
    QByteArray bytes;
    switch (ChartFileKindOf(path)) {
    case ChartFileKind::Svg:
        bytes = SvgOf(chart, pages, size, path);
        break;
    case ChartFileKind::Png:
        bytes = PngOf(chart, pages, size);
        break;
    case ChartFileKind::Unknown:
        throw Exception(UnknownChartFileMessage(path));
    }
    // The size is passed along because PNG data contains zero bytes, at which a plain C string
    // would end.
    SaveBytesToFile(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

void WriteChartPageFile(const ChartModel& chart, ChartPage page, const std::string& path, QSize size)
{
    WritePages(chart, {page}, path, size);
}

void WriteChartFile(const ChartModel& chart, const std::string& path, QSize size)
{
    WritePages(chart, FilePagesOf(chart), path, size);
}
