/*
 * Matches display names against shell-style patterns. The check of the patterns runs the filter
 * with one pattern at a time, so the two agree on what a match is.
 */
#include "candidates/CandidateFilter.h"

#include "platform/Exceptions.h"
#include "platform/ShellPattern.h"

#include <algorithm>

bool PassesCandidateFilter(const std::vector<std::string>& patterns, const std::string& displayName)
{
    return patterns.empty() || std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
               return MatchesShellPattern(pattern, displayName);
           });
}

void CheckEveryFilterMatches(const std::vector<std::string>& patterns, const std::vector<std::string>& names)
{
    // With no patterns nothing is refused; with no names the first pattern is.
    for (const std::string& pattern : patterns)
        if (std::none_of(names.begin(), names.end(),
                         [&](const std::string& name) { return PassesCandidateFilter({pattern}, name); }))
            throw Exception("No candidate matches --filter=" + pattern);
}
