/*
 * Leaves matching to fnmatch; without flags, `*` also matches slashes and leading dots.
 */
#include "platform/ShellPattern.h"

#include <fnmatch.h>

bool MatchesShellPattern(const std::string& pattern, const std::string& text)
{
    return ::fnmatch(pattern.c_str(), text.c_str(), 0) == 0;
}
