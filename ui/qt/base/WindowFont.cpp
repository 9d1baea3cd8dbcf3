/*
 * Registers a font file with Qt, asks which family it provides and makes that the application's
 * font.
 */
#include "ui/qt/base/WindowFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {

// Liberation Sans Narrow, from Debian's fonts-liberation.
constexpr char WindowFontFile[] = "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf";
constexpr int WindowFontPoints = 8;

QString LoadedFamily()
{
    // A negative id means the file did not load; the list then stays empty and the generic family
    // name is returned.
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(WindowFontFile));
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QStringLiteral("Sans Serif") : families.first();
}

}  // namespace

void UseWindowFont()
{
    QFont font(LoadedFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(WindowFontPoints);
    QApplication::setFont(font);
}
