#pragma once

#include "platform/LongOptions.h"

#include <string>
#include <vector>

// The program's parameters, after its own name. Kept once at entry so that
// any handler can read them, as the window's command-line handler does.
void SetCommandLine(int argc, const char* const* argv);
void SetCommandLine(std::vector<std::string> parameters);
int ParamCount();
// 1-based, as the parameters are counted after the program name; empty
// when out of range.
std::string ParamStr(int index);

// The long options among the parameters, parsed against the program's own
// table when the command line is set.
const ParsedOptions& CommandLineOptions();
