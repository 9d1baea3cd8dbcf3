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
        View.chart()->resize(size);
        View.chart()->layout()->activate();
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

QByteArray SvgOf(const ChartModel& chart, ChartPage page, QSize size, const std::string& path)
{
    OffscreenChart drawn(chart, page, size);
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QString::fromLocal8Bit(path.c_str()));
    svg.setDescription(QStringLiteral("strlcomp-bench chart"));
    QPainter painter(&svg);
    drawn.Render(painter);
    painter.end();
    return buffer.data();
}

QByteArray PngOf(const ChartModel& chart, ChartPage page, QSize size)
{
    OffscreenChart drawn(chart, page, size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawn.Render(painter);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw Exception("The chart could not be drawn as PNG");
    return buffer.data();
}

}  // namespace

void WriteChartPageFile(const ChartModel& chart, ChartPage page, const std::string& path, QSize size)
{
    QByteArray bytes;
    switch (ChartFileKindOf(path)) {
    case ChartFileKind::Svg:
        bytes = SvgOf(chart, page, size, path);
        break;
    case ChartFileKind::Png:
        bytes = PngOf(chart, page, size);
        break;
    case ChartFileKind::Unknown:
        throw Exception(UnknownChartFileMessage(path));
    }
    SaveBytesToFile(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void WriteChartFile(const ChartModel& chart, const std::string& path, QSize size)
{
    WriteChartPageFile(chart, FirstPageOf(chart), path, size);
}
