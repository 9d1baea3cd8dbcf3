#pragma once

#include <string>

// Why a file of that name could not be written now, in a few words for an
// error message; empty when it could. Writing replaces a file through a new
// one beside it, so its folder must exist and take new files, and a file
// that is there must be one that may be written. A link is followed to the
// file it ends at. Meant for outputs that a long run writes at its end, so
// that a wrong name is said before the run rather than after it.
std::string WhyFileCannotBeWritten(const std::string& path);
