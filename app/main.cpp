// Program entry: picks the view, creates the main window, runs it.
#include "app/MainUnit.h"
#include "platform/CommandLine.h"
#include "ui/console/ConsoleView.h"
#ifdef STRLCOMP_GUI
#include "ui/qt/QtView.h"
#endif

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {
[[maybe_unused]] bool DisplayAvailable()
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return (display && *display) || (wayland && *wayland) || (platform && *platform);
}

[[maybe_unused]] int RunForm(View& view)
{
    TMainForm form;
    view.Bind(form);
    form.HandleEvent([&] { form.FormCreate(&form); });
    const int exitCode = view.Run(form);
    form.FormDestroy(&form);
    return exitCode;
}
}  // namespace

int main(int argc, char** argv)
{
    SetCommandLine(argc, argv);
#ifdef STRLCOMP_GUI
    if (DisplayAvailable()) {
        QtView view(argc, argv);
        return RunForm(view);
    }
#endif
    std::cerr << "strlcomp-bench: no display is available; the window cannot open.\n";
    return 2;
}
