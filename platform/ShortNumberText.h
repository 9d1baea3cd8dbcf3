#pragma once

#include <string>

// A number in its shortest plain form, as printf's %g gives it: "0.25", "10".
std::string ShortNumberText(double value);
