#pragma once

#include "validation/ValidationChecks.h"

#include <cstddef>

// Tests 1 and 2: fixed pairs of very short strings, each checked for MaxLen
// 0 to 2, so the bound, the terminator and the first difference all fall on
// the first few bytes. Each pair is a part of its test.

template <std::size_t Size>
struct ShortStringCase {
    char Str1[Size];
    char Str2[Size];
};

inline constexpr ShortStringCase<2> EmptyAndOneCharacterCases[] = {
    {{0, 0}, {0, 0}},
    {{0, 0}, {'R', 0}},
    {{'R', 0}, {0, 0}},
    {{'A', 0}, {'A', 0}},
    {{'a', 0}, {'A', 0}},
    {{'A', 0}, {'a', 0}},
};

inline constexpr ShortStringCase<3> TwoCharacterCases[] = {
    {{'A', 'B', 0}, {'A', 'B', 0}},
    {{'A', 'b', 0}, {'A', 'B', 0}},
    {{'Z', 'b', 0}, {'A', 'B', 0}},
    {{'A', 0, 0}, {'A', 'B', 0}},
    {{'A', 'b', 0}, {'A', 0, 0}},
    {{'A', 'B', 0}, {'A', 'b', 0}},
};

inline constexpr int ShortStringCaseCount = 6;
static_assert(std::size(EmptyAndOneCharacterCases) == ShortStringCaseCount &&
              std::size(TwoCharacterCases) == ShortStringCaseCount);

template <class Checks, std::size_t Size>
bool ShortStringCasePasses(const Checks& checks, const ShortStringCase<Size>& pair)
{
    return SameSignSweep(checks, pair.Str1, pair.Str2, 0, 2);
}

template <class Checks>
bool EmptyAndOneCharacterPart(const Checks& checks, const unsigned char*, int part)
{
    return ShortStringCasePasses(checks, EmptyAndOneCharacterCases[part]);
}

template <class Checks>
bool TwoCharacterPart(const Checks& checks, const unsigned char*, int part)
{
    return ShortStringCasePasses(checks, TwoCharacterCases[part]);
}
