#pragma once

#include <string>

// A parameter names a switch when it is "-" or "/" followed by exactly the
// switch letter, in either case: "/b", "-B" and "/B" name B; "B", "/Bench",
// "--B" and "/B:" name nothing.
bool NamesCmdLineSwitch(const std::string& parameter, char letter);
