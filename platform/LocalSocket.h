#pragma once

#include <string>

// True when a server listens on the Unix-domain socket at `path` and takes
// a connection, which is closed again at once.
bool LocalSocketAccepts(const std::string& path);
