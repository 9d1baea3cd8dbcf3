#pragma once

#include "candidates/CandidateTable.h"

#include <string>
#include <vector>

// Loaded candidates are found by this prefix of their exported names,
// unless the user lists the symbols.
inline constexpr const char* CandidateSymbolPrefix = "StrLComp";

// Where the user's candidates are: "PATH" takes every exported function of
// the library whose name begins with the prefix, sorted by name;
// "PATH:SYMBOL,SYMBOL" exactly the listed ones, in the listed order. A PATH
// that itself names a file is taken whole, colons and all.
struct CandidateSource {
    std::string Path;
    std::vector<std::string> Symbols;  // empty: by the prefix
};

CandidateSource ParseCandidateSource(const std::string& text);

// The rows of one source, the library opened for good. Throws Exception
// with a message naming the path or the symbol when the library cannot be
// loaded, has no candidate, or lacks a listed function.
std::vector<CandidateRow> LoadCandidateRows(const CandidateSource& source);

// Loads every source and adds all their rows to the candidate list, or, at
// the first refusal, none of them (the list stays as it was). Returns the
// rows added.
std::vector<CandidateRow> LoadCandidates(const std::vector<std::string>& sources);
