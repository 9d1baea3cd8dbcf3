#pragma once

#include <string>

// True when this process may create files in the folder.
bool FolderMayBeWritten(const std::string& folder);
// The process's current folder; empty when it cannot be named.
std::string CurrentFolder();
