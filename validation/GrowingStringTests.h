#pragma once

#include "candidates/RandomSource.h"
#include "validation/ValidationChecks.h"

#include <cstdint>

// Tests 14 and 15: random strings that grow by one character per iteration,
// built in place in fixed arrays (a fault skips destructors, see
// PatternTests.h). MaxLen runs past the longest string, so only the
// terminators end the comparisons.

inline constexpr int GrowingStringIterations = 2000;
inline constexpr int GrowingPairIterations = 2000;

// Test 14: a string against itself, one drawn character appended after each
// iteration's checks. A drawn 0 is kept and ends the string from then on.
template <class Checks>
bool GrowingStringTest()
{
    char text[GrowingStringIterations + 1];
    text[0] = 0;
    for (int length = 0; length < GrowingStringIterations; ++length) {
        if (!SelfEqualSweep<Checks>(text, 0, GrowingStringIterations + 1))
            return false;
        text[length] = static_cast<char>(RandomDraw(ValidationDrawRange));
        text[length + 1] = 0;
    }
    return true;
}

// Test 15: "x" against "y", both given the same drawn character after each
// iteration's checks: appended on odd iterations, put in front on even ones,
// so the differing character moves toward the end. The strings start in the
// middle of their arrays, leaving room for the characters put in front.
template <class Checks>
bool GrowingPairTest()
{
    static_assert(GrowingPairIterations % 2 == 0, "as many characters go in front as at the end");
    constexpr int prepended = GrowingPairIterations / 2;
    char str1[GrowingPairIterations + 2], str2[GrowingPairIterations + 2];
    int first = prepended;
    int end = first + 1;
    str1[first] = 'x';
    str2[first] = 'y';
    str1[end] = str2[end] = 0;
    for (int iteration = 1; iteration <= GrowingPairIterations; ++iteration) {
        if (!SameSignSweep<Checks>(str1 + first, str2 + first, 0, GrowingPairIterations + 1))
            return false;
        const char drawn = static_cast<char>(RandomDraw(ValidationDrawRange));
        if (iteration % 2 == 1) {
            str1[end] = str2[end] = drawn;
            ++end;
            str1[end] = str2[end] = 0;
        } else {
            --first;
            str1[first] = str2[first] = drawn;
        }
    }
    return true;
}
