#include "candidates/CandidateFilter.h"

#include "platform/ShellPattern.h"

#include <algorithm>

bool PassesCandidateFilter(const std::vector<std::string>& patterns, const std::string& displayName)
{
    return patterns.empty() || std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
               return MatchesShellPattern(pattern, displayName);
           });
}
