#pragma once

#include <string>

// Where the export and load dialogs start: in the program's folder, as the
// save dialog does, where the user may write there; otherwise (a program
// installed in a system folder) in the current folder, where the user works.
std::string ExportStartFolder(const std::string& executableFolder);
// The installed example candidates beside a program in that folder.
std::string InstalledExamplesFolder(const std::string& executableFolder);
// The load dialog starts among the installed examples where there are any.
std::string LoadStartFolder(const std::string& executableFolder);
