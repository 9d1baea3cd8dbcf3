/*
 * Tries the right of the main window, then its left, then its centre.
 */
#include "ui/qt/WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Room left for the frame that the window manager draws around it.
constexpr int FrameAllowance = 8;

}  // namespace

void PlaceBesideOrCentred(QWidget& window, const QWidget& main)
{
    const QRect beside = main.frameGeometry();
    const QScreen* screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const QSize size = window.size() + QSize(FrameAllowance, FrameAllowance);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // forbids, when the window is taller than the screen.
    const int top = std::clamp(beside.top(), room.top(), std::max(room.top(), room.bottom() - size.height()));
    // With the main window's right edge at 1000 and a window 400 wide, the screen must reach 1408.
    if (beside.right() + size.width() <= room.right())
        window.move(beside.right() + 1, top);
    else if (beside.left() - size.width() >= room.left())
        window.move(beside.left() - size.width(), top);
    else
        window.move(beside.center() - QPoint(window.width() / 2, window.height() / 2));
}
