#pragma once

#include "candidates/RandomSource.h"
#include "candidates/ReferenceStrLComp.h"

#include <cstdint>
#include <cstring>

// Candidates written for the tests: a correct one that counts its calls,
// and faulty ones that each break one rule of the comparison.

inline uint64_t CandidateCalls = 0;

// Correct, and quick on the same pointer twice (like the pointer-difference
// copies), so that the 334 million self checks of a run take about a second.
extern "C" inline int32_t CountingCandidate(const char* str1, const char* str2, uint32_t maxLen)
{
    ++CandidateCalls;
    return str1 == str2 ? 0 : StrLComp(str1, str2, maxLen);
}

// Looks at the first characters even when nothing is to be compared.
extern "C" inline int32_t ComparesAtMaxLenZero(const char* str1, const char* str2, uint32_t maxLen)
{
    if (maxLen == 0)
        return static_cast<unsigned char>(str1[0]) - static_cast<unsigned char>(str2[0]);
    return CountingCandidate(str1, str2, maxLen);
}

// Honours MaxLen 0 and otherwise compares the whole strings.
extern "C" inline int32_t IgnoresMaxLen(const char* str1, const char* str2, uint32_t maxLen)
{
    return maxLen == 0 ? 0 : std::strcmp(str1, str2);
}

// Orders the bytes 0x80 to 0xFF before the others.
extern "C" inline int32_t ComparesSignedBytes(const char* str1, const char* str2, uint32_t maxLen)
{
    for (uint32_t i = 0; i < maxLen; ++i) {
        const auto byte1 = static_cast<signed char>(str1[i]);
        const auto byte2 = static_cast<signed char>(str2[i]);
        if (byte1 != byte2 || byte1 == 0)
            return byte1 - byte2;
    }
    return 0;
}

extern "C" inline int32_t UnequalToItself(const char* str1, const char* str2, uint32_t maxLen)
{
    return str1 == str2 ? 1 : StrLComp(str1, str2, maxLen);
}

// Correct until the seventh self check with MaxLen 2001; only the growing
// string against itself (test 14) checks with that bound, at the end of each
// of its iterations, so the run fails after six completed iterations.
inline int LongSelfChecks = 0;
extern "C" inline int32_t FailsSeventhLongSelfCheck(const char* str1, const char* str2, uint32_t maxLen)
{
    if (str1 == str2 && maxLen == 2001 && ++LongSelfChecks == 7)
        return 1;
    return CountingCandidate(str1, str2, maxLen);
}

// Reads from an address that the test has made inaccessible.
inline const volatile char* FaultAddress = nullptr;
extern "C" inline int32_t ReadsInvalidAddress(const char*, const char*, uint32_t)
{
    return *FaultAddress;
}

// The number of draws taken since the source had the given state, found by
// stepping its recurrence; -1 when more than a bound of draws were taken.
inline int DrawsSince(uint32_t start)
{
    uint32_t state = start;
    for (int draws = 0; draws <= 100000; ++draws) {
        if (state == RandomState())
            return draws;
        state = state * 134775813u + 1u;
    }
    return -1;
}
