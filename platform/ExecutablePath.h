#pragma once

#include <string>

// The full path of the running executable; empty when the system cannot
// tell it.
std::string ExecutablePath();
