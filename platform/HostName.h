#pragma once

#include <string>

// The machine's host name as the system reports it; empty when it cannot
// be asked.
std::string HostName();
