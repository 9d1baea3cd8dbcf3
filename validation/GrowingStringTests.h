#pragma once

#include "validation/PatternBuffer.h"
#include "validation/ValidationChecks.h"

#include <cstdint>

// Tests 14 and 15: random strings that grow by one character per iteration,
// built in place in fixed arrays (a fault skips destructors, see
// PatternTests.h). MaxLen runs past the longest string, so only the
// terminators end the comparisons. Each iteration is a part; it builds its
// strings from the draws of the iterations before it, which the run takes
// in order before any part starts.

inline constexpr int GrowingStringIterations = 2000;
inline constexpr int GrowingPairIterations = 2000;

// Test 14: a string against itself, one drawn character appended after each
// iteration's checks. A drawn 0 is kept and ends the string from then on.
template <class Checks>
bool GrowingStringPart(const Checks& checks, const unsigned char* draws, int iteration)
{
    alignas(SuiteBufferAlignment) char text[GrowingStringIterations + 1];
    for (int i = 0; i < iteration; ++i)
        text[i] = static_cast<char>(draws[i]);
    text[iteration] = 0;
    return SelfEqualSweep(checks, text, 0, GrowingStringIterations + 1);
}

// Test 15: "x" against "y", both given the same drawn character after each
// iteration's checks: appended on odd iterations, put in front on even ones,
// so the differing character moves toward the end. The strings start in the
// middle of their arrays, leaving room for the characters put in front.
// Part i is iteration i + 1, which finds the draws of iterations 1 to i.
template <class Checks>
bool GrowingPairPart(const Checks& checks, const unsigned char* draws, int part)
{
    static_assert(GrowingPairIterations % 2 == 0, "as many characters go in front as at the end");
    constexpr int prepended = GrowingPairIterations / 2;
    alignas(SuiteBufferAlignment) char str1[GrowingPairIterations + 2];
    alignas(SuiteBufferAlignment) char str2[GrowingPairIterations + 2];
    int first = prepended;
    int end = first + 1;
    str1[first] = 'x';
    str2[first] = 'y';
    for (int iteration = 1; iteration <= part; ++iteration) {
        const char drawn = static_cast<char>(draws[iteration - 1]);
        if (iteration % 2 == 1) {
            str1[end] = str2[end] = drawn;
            ++end;
        } else {
            --first;
            str1[first] = str2[first] = drawn;
        }
    }
    str1[end] = str2[end] = 0;
    return SameSignSweep(checks, str1 + first, str2 + first, 0, GrowingPairIterations + 1);
}
