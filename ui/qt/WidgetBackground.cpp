/*
 * Recolours a widget through its palette, starting from the application's palette on each call, so
 * nothing of an earlier colour carries over.
 */
#include "ui/qt/WidgetBackground.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

void ApplyBackground(QWidget* widget, const TColor& color)
{
    QPalette palette = QGuiApplication::palette();
    switch (color.kind) {
    case TColor::Kind::InfoBackground:
        palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
        palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
        break;
    // The application's own base and text colours stay, which also undoes a colour set before.
    case TColor::Kind::WindowBackground:
        break;
    case TColor::Kind::Rgb:
        palette.setColor(QPalette::Base, QColor(color.Red, color.Green, color.Blue));
        palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
        break;
    }
    widget->setPalette(palette);
}
