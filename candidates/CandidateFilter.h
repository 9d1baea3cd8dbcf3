#pragma once

#include <string>
#include <vector>

// The batches' choice of candidates: with no pattern every candidate runs;
// otherwise those whose display name matches any of the shell-style
// patterns.
bool PassesCandidateFilter(const std::vector<std::string>& patterns, const std::string& displayName);
