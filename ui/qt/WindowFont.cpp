/*
 * Replaces the application-wide font; the style hint steers substitution if the family is missing.
 */
#include "ui/qt/WindowFont.h"

#include <QApplication>
#include <QFont>

void UseWindowFont()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    QApplication::setFont(font);
}
