#pragma once

#include <string>

// The full path of the running executable; empty when the system cannot
// tell it.
std::string ExecutablePath();

// A path that opens the file the running program was loaded from, even
// when that file has since been replaced or deleted on disk (a rebuild
// while the tool runs), so what is read from it describes what runs.
std::string RunningImagePath();
