#pragma once

#include "candidates/StrLCompFunction.h"

#include <array>

// One row of the built-in candidate table: the name the user sees and the
// entry point of that copy. Rows are in the order of the selection list.
struct CandidateRow {
    const char* DisplayName;
    TStrLCompFunction Entry;
};

inline constexpr int CandidateCount = 12;

const std::array<CandidateRow, CandidateCount>& CandidateTable();

// For tests only: puts another entry point into one row of the table until
// the end of the scope, so that the commands that select their candidates
// from the table (the batches) run a candidate of the test's. The program
// itself never replaces a row.
class ScopedCandidateEntry {
public:
    ScopedCandidateEntry(int index, TStrLCompFunction entry);
    ~ScopedCandidateEntry();
    ScopedCandidateEntry(const ScopedCandidateEntry&) = delete;
    ScopedCandidateEntry& operator=(const ScopedCandidateEntry&) = delete;

private:
    int Index;
    TStrLCompFunction Saved;
};
