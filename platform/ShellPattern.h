#pragma once

#include <string>

// True when `text` matches the shell-style `pattern` as a whole: `*` any
// run of characters, `?` one character, `[...]` one of a set, `\` quotes.
bool MatchesShellPattern(const std::string& pattern, const std::string& text);
