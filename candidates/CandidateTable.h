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
