#pragma once

#include "candidates/ReferenceStrLComp.h"
#include "candidates/StrLCompFunction.h"

#include <cstdint>

// Every draw of the suite yields a byte value from 0 to 254.
inline constexpr uint32_t ValidationDrawRange = 255;

// The two checks the suite is made of. The test bodies take their checks as
// a template parameter, so that the same loops can also replay the very same
// calls without judging them (to measure what the judging costs).
struct ValidationChecks {
    // The candidate's result has the sign of the reference's, which is
    // called first with the same arguments.
    static bool SameSign(const char* str1, const char* str2, uint32_t maxLen)
    {
        const int32_t expected = Sign(StrLComp(str1, str2, maxLen));
        return Sign(StrLCompFunction(str1, str2, maxLen)) == expected;
    }

    // A string compared with itself is equal: exactly 0, not just its sign.
    static bool SelfEqual(const char* str, uint32_t maxLen)
    {
        return StrLCompFunction(str, str, maxLen) == 0;
    }
};

// Sign checks for MaxLen first, first + step, ... up to last; false at the
// first failing check, so that no further check runs.
template <class Checks>
inline bool SameSignSweep(const char* str1, const char* str2, uint32_t first, uint32_t last, uint32_t step = 1)
{
    for (uint32_t maxLen = first; maxLen <= last; maxLen += step)
        if (!Checks::SameSign(str1, str2, maxLen))
            return false;
    return true;
}

template <class Checks>
inline bool SelfEqualSweep(const char* str, uint32_t first, uint32_t last)
{
    for (uint32_t maxLen = first; maxLen <= last; ++maxLen)
        if (!Checks::SelfEqual(str, maxLen))
            return false;
    return true;
}

// The three bounds at which the range tests check each combination: nothing
// compared, half the pattern, and the whole pattern with its terminator.
template <class Checks>
inline bool SameSignAtSpotLengths(const char* str1, const char* str2)
{
    return Checks::SameSign(str1, str2, 0) && Checks::SameSign(str1, str2, 128) &&
           Checks::SameSign(str1, str2, 256);
}
