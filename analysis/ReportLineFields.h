#pragma once

#include <string>

// The fields of a report line as the analysis reads them. A report line is
// the candidate's name, a tab, the alignment digit and, for most commands,
// further tab-separated fields; the last field is the score.

// 1-based position of the first `c` in `text`, 0 when it does not occur.
int CharPos(char c, const std::string& text);

// The text before the first tab; empty when the line holds no tab, so a
// stray line never passes for a candidate.
std::string LineName(const std::string& line);

// The text after the last tab; the whole line when it holds no tab.
std::string ScoreField(const std::string& line);

// A name without its copy letter and the separator before it
// ("StrLComp_XQZ_PAS_1_c" -> "StrLComp_XQZ_PAS_1"); empty for shorter names.
std::string ImplementationStem(const std::string& name);

// True when the name ends in one of the copy letters a, b, c, d.
bool HasCopyLetter(const std::string& name);
