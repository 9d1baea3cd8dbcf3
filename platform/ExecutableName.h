#pragma once

#include <string>

// The running executable's file name with extension, without folder.
std::string ExecutableFileName();
// The folder that holds the running executable, without a trailing "/".
std::string ExecutableFolder();
