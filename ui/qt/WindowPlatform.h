#pragma once

#include <string>

// Whether Qt can open the window here. Qt ends the process when its
// platform cannot reach the display server, so the server is asked first,
// by connecting to it, whatever the environment names. Where only a
// Wayland compositor answers, Qt is told to use it. Empty when the window
// can open; otherwise one sentence for the user that says why not.
std::string PrepareWindowPlatform();
