#include "ui/qt/WindowPlatform.h"

#include "platform/LocalSocket.h"

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QList>

#include <xcb/xcb.h>

namespace {

bool XServerAnswers(const QByteArray& display)
{
    if (display.isEmpty())
        return false;
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answered;
}

// Where the Wayland client library looks for the compositor: the socket
// that WAYLAND_DISPLAY names, in the runtime folder unless the name is a
// path of its own.
std::string WaylandSocketPath()
{
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    if (name.startsWith('/'))
        return name.toStdString();
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    return folder.isEmpty() ? std::string() : (folder + '/' + name).toStdString();
}

// Qt's Wayland platform comes in a package of its own; without it, asking
// for it ends the process as an unreachable display does.
bool WaylandPlatformInstalled()
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty();
}

bool WaylandCompositorAnswers()
{
    return WaylandPlatformInstalled() && LocalSocketAccepts(WaylandSocketPath());
}

// A platform named in QT_QPA_PLATFORM, options after the colon aside.
bool PlatformAnswers(const QByteArray& entry)
{
    const QByteArray name = entry.split(':').first().trimmed();
    if (name == "xcb")
        return XServerAnswers(qgetenv("DISPLAY"));
    if (name.startsWith("wayland"))
        return WaylandCompositorAnswers();
    // Off-screen, VNC, frame-buffer and the like reach no display server.
    return !name.isEmpty();
}

std::string Unreachable()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return "the window cannot open without a display";
    const QByteArray named = display.isEmpty() ? qgetenv("WAYLAND_DISPLAY") : display;
    return "the window cannot open: the display " + named.toStdString() + " cannot be reached";
}

}  // namespace

std::string PrepareWindowPlatform()
{
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (!chosen.isEmpty()) {
        for (const QByteArray& entry : chosen.split(';'))
            if (PlatformAnswers(entry))
                return {};
        return Unreachable();
    }
    // Qt's own choice works wherever the X server answers: on a Wayland
    // desktop it falls back to X when its Wayland platform fails.
    if (XServerAnswers(qgetenv("DISPLAY")))
        return {};
    if (WaylandCompositorAnswers()) {
        qputenv("QT_QPA_PLATFORM", "wayland");
        return {};
    }
    return Unreachable();
}
