#pragma once

#include "candidates/RandomSource.h"
#include "validation/PatternBuffer.h"
#include "validation/ValidationChecks.h"

#include <cstdint>
#include <initializer_list>

// Tests 3 to 13: copies of the pattern with a few bytes varied, compared
// over MaxLen sweeps. The buffers are plain arrays on purpose: a processor
// fault leaves these frames by a jump, which skips every destructor.

// Test 3: one random byte at each position of Str2 in turn; a draw of 0
// ends Str2 there. One draw per position, just before its sweep.
template <class Checks>
bool RandomBytePerPositionTest()
{
    PatternBuffer str1, str2;
    FillPattern(str1);
    FillPattern(str2);
    for (int position = 0; position < PatternSize - 1; ++position) {
        const char kept = str2[position];
        str2[position] = static_cast<char>(RandomDraw(ValidationDrawRange));
        if (!SameSignSweep<Checks>(str1, str2, 0, 256))
            return false;
        str2[position] = kept;
    }
    return true;
}

// Tests 4 and 5: the byte at one position runs through all 256 values, first
// in Str1 (which keeps the last value, 255) and then in Str2.
template <class Checks, int Position>
bool ByteThroughAllValuesTest()
{
    PatternBuffer str1, str2;
    FillPattern(str1);
    FillPattern(str2);
    for (char* varied : {str1, str2})
        for (int value = 0; value <= 255; ++value) {
            varied[Position] = static_cast<char>(value);
            if (!SameSignSweep<Checks>(str1, str2, 0, 256))
                return false;
        }
    return true;
}

// Test 6: every pair of first bytes, MaxLen in steps of 3 up to beyond the
// buffers, where only the terminators end the comparison.
template <class Checks>
bool FirstBytePairsTest()
{
    PatternBuffer str1, str2;
    FillPattern(str1);
    FillPattern(str2);
    for (int first1 = 0; first1 <= 255; ++first1)
        for (int first2 = 0; first2 <= 255; ++first2) {
            str1[0] = static_cast<char>(first1);
            str2[0] = static_cast<char>(first2);
            if (!SameSignSweep<Checks>(str1, str2, 0, 261, 3))
                return false;
        }
    return true;
}

// Tests 7 to 11: two neighbouring positions, each string's byte taken from
// its own range, the bytes before Position equal in both strings.
template <class Checks, int Position>
bool NeighbourRangesTest()
{
    PatternBuffer str1, str2;
    FillPattern(str1);
    FillPattern(str2);
    for (int a = 0; a <= 25; ++a)
        for (int b = 25; b <= 50; ++b)
            for (int c = 50; c <= 75; ++c)
                for (int d = 75; d <= 100; ++d) {
                    str1[Position] = static_cast<char>(a);
                    str2[Position] = static_cast<char>(b);
                    str1[Position + 1] = static_cast<char>(c);
                    str2[Position + 1] = static_cast<char>(d);
                    if (!SameSignAtSpotLengths<Checks>(str1, str2))
                        return false;
                }
    return true;
}

// Test 12: three positions, each string's byte from its own range.
template <class Checks>
bool ThreePositionRangesTest()
{
    PatternBuffer str1, str2;
    FillPattern(str1);
    FillPattern(str2);
    for (int a5 = 0; a5 <= 7; ++a5)
        for (int b5 = 5; b5 <= 10; ++b5)
            for (int a6 = 50; a6 <= 55; ++a6)
                for (int b6 = 75; b6 <= 80; ++b6)
                    for (int a7 = 110; a7 <= 125; ++a7)
                        for (int b7 = 125; b7 <= 175; ++b7) {
                            str1[5] = static_cast<char>(a5);
                            str2[5] = static_cast<char>(b5);
                            str1[6] = static_cast<char>(a6);
                            str2[6] = static_cast<char>(b6);
                            str1[7] = static_cast<char>(a7);
                            str2[7] = static_cast<char>(b7);
                            if (!SameSignAtSpotLengths<Checks>(str1, str2))
                                return false;
                        }
    return true;
}

// Test 13: one buffer against itself while its first seven bytes vary; by
// far the most calls of the suite, so the innermost loop is only the three
// self checks.
template <class Checks>
bool SelfComparisonTest()
{
    PatternBuffer buffer;
    FillPattern(buffer);
    for (int b6 = 0; b6 <= 2; ++b6) {
        buffer[6] = static_cast<char>(b6);
        for (int b5 = 0; b5 <= 5; ++b5) {
            buffer[5] = static_cast<char>(b5);
            for (int b4 = 0; b4 <= 7; ++b4) {
                buffer[4] = static_cast<char>(b4);
                for (int b3 = 0; b3 <= 11; ++b3) {
                    buffer[3] = static_cast<char>(b3);
                    for (int b2 = 0; b2 <= 13; ++b2) {
                        buffer[2] = static_cast<char>(b2);
                        for (int b1 = 0; b1 <= 17; ++b1) {
                            buffer[1] = static_cast<char>(b1);
                            for (int b0 = 0; b0 <= 255; ++b0) {
                                buffer[0] = static_cast<char>(b0);
                                if (!Checks::SelfEqual(buffer, 0) || !Checks::SelfEqual(buffer, 100) ||
                                    !Checks::SelfEqual(buffer, 256))
                                    return false;
                            }
                        }
                    }
                }
            }
        }
    }
    return true;
}
