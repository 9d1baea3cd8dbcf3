#pragma once

#include "candidates/StrLCompFunction.h"

#include <cstdint>
#include <vector>

// The ways a test calls the current candidate: as every caller in the tool
// does, and, on x86-64, with garbage in the upper half of MaxLen's register.
struct CandidateCaller {
    const char* Name;
    int32_t (*Call)(const char* Str1, const char* Str2, uint32_t MaxLen);
};

const std::vector<CandidateCaller>& CandidateCallers();

// Which of the three implementations a row of the candidate table holds:
// the table keeps the four copies of each together.
enum class Implementation { Reference, ByteLoop, PointerDifference };
Implementation ImplementationOfRow(int index);
