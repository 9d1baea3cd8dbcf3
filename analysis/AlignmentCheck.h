#pragma once

#include "platform/TStrings.h"

#include <optional>
#include <string>

// Checks that the copies of each implementation in the report lie at
// different code alignments. Every line starts a group: itself and the
// later lines of the same implementation stem, in report order. The
// alignment digits (the character after the first tab) of the group's
// first four members fill four slots, and two equal non-empty digits mean
// two copies share an alignment.
//
// Members after the fourth are left out of that line's group: a report that
// already held a full set of copies (a second check without clearing, say)
// would otherwise always repeat a digit. Those members still start groups
// of their own further down, so a repeat among any four consecutive
// members of an implementation is found. Lines without a tab carry no
// digit and take no part.
//
// Returns the stem of the last line whose group repeats a digit, or nothing
// when none does.
std::optional<std::string> FindSharedAlignmentStem(const TStrings& lines);
