#pragma once

#include "validation/PatternBuffer.h"
#include "validation/ValidationChecks.h"

#include <cstdint>

// Tests 3 to 13: copies of the pattern with a few bytes varied, compared
// over MaxLen sweeps. Each test is cut into parts along its outer loops; a
// part sets every byte that its loops vary, so it needs nothing from the
// parts before it and the parts run in any order, or side by side. The
// buffers are plain arrays on purpose: a processor fault leaves these
// frames by a jump, which skips every destructor.

// Test 3: one random byte at each position of Str2 in turn; a draw of 0
// ends Str2 there. Part p is position p, with the draw taken just before
// its sweep.
inline constexpr int RandomBytePositions = PatternSize - 1;

template <class Checks>
bool RandomBytePerPositionPart(const Checks& checks, const unsigned char* draws, int position)
{
    alignas(SuiteBufferAlignment) PatternBuffer str1, str2;
    FillPattern(str1);
    FillPattern(str2);
    str2[position] = static_cast<char>(draws[position]);
    return SameSignSweep(checks, str1, str2, 0, 256);
}

// Tests 4 and 5: the byte at one position runs through all 256 values, first
// in Str1 (which keeps the last value, 255) and then in Str2: parts 0 to 255
// vary Str1, parts 256 to 511 vary Str2.
inline constexpr int ByteValueCount = 256;

template <class Checks, int Position>
bool ByteThroughAllValuesPart(const Checks& checks, const unsigned char*, int part)
{
    alignas(SuiteBufferAlignment) PatternBuffer str1, str2;
    FillPattern(str1);
    FillPattern(str2);
    if (part < ByteValueCount) {
        str1[Position] = static_cast<char>(part);
    } else {
        str1[Position] = static_cast<char>(ByteValueCount - 1);
        str2[Position] = static_cast<char>(part - ByteValueCount);
    }
    return SameSignSweep(checks, str1, str2, 0, 256);
}

// Test 6: every pair of first bytes, MaxLen in steps of 3 up to beyond the
// buffers, where only the terminators end the comparison. Part a is Str1's
// first byte a.
template <class Checks>
bool FirstBytePairsPart(const Checks& checks, const unsigned char*, int first1)
{
    alignas(SuiteBufferAlignment) PatternBuffer str1, str2;
    FillPattern(str1);
    FillPattern(str2);
    str1[0] = static_cast<char>(first1);
    for (int first2 = 0; first2 <= 255; ++first2) {
        str2[0] = static_cast<char>(first2);
        if (!SameSignSweep(checks, str1, str2, 0, 261, 3))
            return false;
    }
    return true;
}

// Tests 7 to 11: two neighbouring positions, each string's byte taken from
// its own range, the bytes before Position equal in both strings. A part is
// one pair of the two outer bytes (a, b).
inline constexpr int NeighbourRangeSize = 26;

template <class Checks, int Position>
bool NeighbourRangesPart(const Checks& checks, const unsigned char*, int part)
{
    alignas(SuiteBufferAlignment) PatternBuffer str1, str2;
    FillPattern(str1);
    FillPattern(str2);
    str1[Position] = static_cast<char>(part / NeighbourRangeSize);
    str2[Position] = static_cast<char>(25 + part % NeighbourRangeSize);
    for (int c = 50; c <= 75; ++c)
        for (int d = 75; d <= 100; ++d) {
            str1[Position + 1] = static_cast<char>(c);
            str2[Position + 1] = static_cast<char>(d);
            if (!SameSignAtSpotLengths(checks, str1, str2))
                return false;
        }
    return true;
}

// Test 12: three positions, each string's byte from its own range. A part
// is one pair of the two outer bytes (Str1's and Str2's byte 5).
inline constexpr int ThreePositionOuterSize = 6;

template <class Checks>
bool ThreePositionRangesPart(const Checks& checks, const unsigned char*, int part)
{
    alignas(SuiteBufferAlignment) PatternBuffer str1, str2;
    FillPattern(str1);
    FillPattern(str2);
    str1[5] = static_cast<char>(part / ThreePositionOuterSize);
    str2[5] = static_cast<char>(5 + part % ThreePositionOuterSize);
    for (int a6 = 50; a6 <= 55; ++a6)
        for (int b6 = 75; b6 <= 80; ++b6)
            for (int a7 = 110; a7 <= 125; ++a7)
                for (int b7 = 125; b7 <= 175; ++b7) {
                    str1[6] = static_cast<char>(a6);
                    str2[6] = static_cast<char>(b6);
                    str1[7] = static_cast<char>(a7);
                    str2[7] = static_cast<char>(b7);
                    if (!SameSignAtSpotLengths(checks, str1, str2))
                        return false;
                }
    return true;
}

// Test 13: one buffer against itself while its first seven bytes vary; by
// far the most calls of the suite, so the innermost loop is only the three
// self checks. A part is one setting of the four outer bytes 6, 5, 4 and 3
// (3 x 6 x 8 x 12 settings, byte 6 outermost).
inline constexpr int SelfComparisonParts = 3 * 6 * 8 * 12;

template <class Checks>
bool SelfComparisonPart(const Checks& checks, const unsigned char*, int part)
{
    alignas(SuiteBufferAlignment) PatternBuffer buffer;
    FillPattern(buffer);
    buffer[3] = static_cast<char>(part % 12);
    buffer[4] = static_cast<char>(part / 12 % 8);
    buffer[5] = static_cast<char>(part / (12 * 8) % 6);
    buffer[6] = static_cast<char>(part / (12 * 8 * 6));
    for (int b2 = 0; b2 <= 13; ++b2) {
        buffer[2] = static_cast<char>(b2);
        for (int b1 = 0; b1 <= 17; ++b1) {
            buffer[1] = static_cast<char>(b1);
            for (int b0 = 0; b0 <= 255; ++b0) {
                buffer[0] = static_cast<char>(b0);
                if (!checks.SelfEqual(buffer, 0) || !checks.SelfEqual(buffer, 100) ||
                    !checks.SelfEqual(buffer, 256))
                    return false;
            }
        }
    }
    return true;
}
