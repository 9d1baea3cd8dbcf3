#pragma once

#include <string>
#include <vector>

// The batches' choice of candidates: with no pattern every candidate runs;
// otherwise those whose display name matches any of the shell-style
// patterns.
bool PassesCandidateFilter(const std::vector<std::string>& patterns, const std::string& displayName);

// A pattern that matches none of the names is a slip of the keyboard: a
// run without the candidates the user meant would waste its minutes.
// Throws Exception naming the first such pattern.
void CheckEveryFilterMatches(const std::vector<std::string>& patterns, const std::vector<std::string>& names);
