/*
 * Draws one list of rounded blocks in two ways, as SVG text and as a painted image, so that both
 * give the same picture. The blocks go down in list order, a later one covering what lies beneath
 * it, which is how the bar's green part comes to lie on its grey track. The window's icon comes
 * from installed PNG files where the search finds some, and is otherwise painted at six fixed
 * sizes.
 */
#include "ui/qt/AppIconPicture.h"

#include "platform/ShortNumberText.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <array>
#include <cstdio>
#include <optional>

namespace {

// The drawing's own units; the pictures scale them to their size.
constexpr double Grid = 48;

struct Rgb {
    int Red, Green, Blue;
};

// One rounded rectangle in grid units, X and Y being its top left corner. Without an Outline it is
// drawn with no border at all.
struct Block {
    double X, Y, Width, Height, Radius;
    Rgb Fill;
    std::optional<Rgb> Outline;
};

constexpr Rgb Navy{40, 40, 120};
constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};
constexpr Rgb Differs{220, 0, 0};
constexpr Rgb Track{200, 200, 200};
constexpr Rgb Elapsed{0, 160, 0};

// The colours of the toolbar pictures: a navy tile, white bytes, the
// first differing byte in red, and a green bar on a grey track.
const std::array Blocks = {
    Block{2, 2, 44, 44, 7, Navy, Black},
    Block{7, 9, 6, 9, 1, White, Black},    Block{14, 9, 6, 9, 1, White, Black},
    Block{21, 9, 6, 9, 1, White, Black},   Block{28, 9, 6, 9, 1, Differs, Black},
    Block{35, 9, 6, 9, 1, White, Black},   Block{7, 22, 6, 9, 1, White, Black},
    Block{14, 22, 6, 9, 1, White, Black},  Block{21, 22, 6, 9, 1, White, Black},
    Block{28, 22, 6, 9, 1, Differs, Black}, Block{35, 22, 6, 9, 1, White, Black},
    Block{7, 36, 34, 5, 2.5, Track, std::nullopt},
    Block{7, 36, 21, 5, 2.5, Elapsed, std::nullopt},
};

std::string Colour(const Rgb& rgb)
{
    // Seven characters and the terminating zero fill the buffer exactly, which holds while each
    // part stays within 0 to 255. Navy (40, 40, 120) becomes "#282878".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.Red, rgb.Green, rgb.Blue);
    return text;
}

}  // namespace

std::string AppIconSvg()
{
    const std::string grid = ShortNumberText(Grid);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + grid + "\" height=\"" + grid +
                      "\" viewBox=\"0 0 " + grid + " " + grid + "\">\n";
    for (const Block& block : Blocks) {
        // Only rx is written; SVG uses it for the missing ry too, which matches the two equal
        // radii of the painted picture.
        svg += "  <rect x=\"" + ShortNumberText(block.X) + "\" y=\"" + ShortNumberText(block.Y) + "\" width=\"" +
               ShortNumberText(block.Width) + "\" height=\"" + ShortNumberText(block.Height) + "\" rx=\"" +
               ShortNumberText(block.Radius) +
               "\" fill=\"" + Colour(block.Fill) + "\"";
        if (block.Outline)
            svg += " stroke=\"" + Colour(*block.Outline) + "\" stroke-width=\"1\"";
        svg += "/>\n";
    }
    return svg + "</svg>\n";
}

QImage AppIconImage(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting; what the tile
    // leaves uncovered stays transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Grid is a double, so the quotient keeps its fraction: 16 pixels give a factor of 1/3, and
    // the 44-unit tile becomes about 14.7 pixels wide. With an integer Grid the factor would be 0.
    painter.scale(pixels / Grid, pixels / Grid);
    for (const Block& block : Blocks) {
        const auto colour = [](const Rgb& rgb) { return QColor(rgb.Red, rgb.Green, rgb.Blue); };
        painter.setBrush(colour(block.Fill));
        // The pen has to be set for each block, since the painter keeps the last one and would
        // outline a block that has no Outline.
        if (block.Outline)
            painter.setPen(QPen(colour(*block.Outline), 1));
        else
            painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(block.X, block.Y, block.Width, block.Height), block.Radius, block.Radius);
    }
    return image;
}

namespace {

// The pictures that the package put into the icon theme's folders, from
// the first data folder that has them. Looked up by file, so that it holds
// on every platform, themed or not.
QIcon InstalledIcon()
{
    QIcon icon;
    const QStringList themes = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                         QStringLiteral("icons/hicolor"), QStandardPaths::LocateDirectory);
    for (const QString& theme : themes) {
        for (const QString& size : QDir(theme).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString file = theme + QLatin1Char('/') + size + QStringLiteral("/apps/strlcomp-bench.png");
            if (QFileInfo::exists(file))
                icon.addFile(file);
        }
        // Tested after a whole folder has been read, so the icon gets all the sizes of one
        // installation and none from the next.
        if (!icon.isNull())
            break;
    }
    return icon;
}

}  // namespace

QIcon AppIcon()
{
    QIcon icon = InstalledIcon();
    if (icon.isNull())
        for (int pixels : {16, 24, 32, 48, 64, 128})
            icon.addPixmap(QPixmap::fromImage(AppIconImage(pixels)));
    return icon;
}
