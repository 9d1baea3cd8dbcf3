// Program entry: picks the view, creates the main window, runs it.
#include "app/MainUnit.h"
#include "platform/CmdLineSwitch.h"
#include "platform/CommandLine.h"
#include "ui/console/ConsoleView.h"
#ifdef STRLCOMP_GUI
#include "ui/qt/QtView.h"
#endif

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

// The exit code of a start that would need a window nobody can see.
constexpr int NoWindowExitCode = 2;

[[maybe_unused]] bool DisplayAvailable()
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return (display && *display) || (wayland && *wayland) || (platform && *platform);
}

void SayNoWindow()
{
#ifdef STRLCOMP_GUI
    std::cerr << "strlcomp-bench: the window cannot open without a display; "
                 "/B and /V run a batch on the console.\n";
#else
    std::cerr << "strlcomp-bench: the window cannot open in this build, which has none; "
                 "/B and /V run a batch on the console.\n";
#endif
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

// Without a display the switches still act: /C deletes the results files,
// /B and /V run their batch, print its report lines and end. An error goes
// to standard error and ends the run with a non-zero code, since nobody
// could read a box; a start that needs the window ends the same way.
int RunOnConsole()
{
    ConsoleView view;
    TMainForm form;
    view.Bind(form);
    form.HandleEvent([&] { form.FormCreate(&form); });
    const int exitCode = view.Run(form);
    const bool windowWanted = !form.Closed() && view.ErrorsShown() == 0;
    form.FormDestroy(&form);
    if (windowWanted) {
        SayNoWindow();
        return NoWindowExitCode;
    }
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
    if (FindCmdLineSwitch('B') || FindCmdLineSwitch('V') || FindCmdLineSwitch('C'))
        return RunOnConsole();
    SayNoWindow();
    return NoWindowExitCode;
}
