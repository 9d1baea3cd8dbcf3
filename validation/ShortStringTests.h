#pragma once

#include "validation/ValidationChecks.h"

#include <cstddef>

// Tests 1 and 2: fixed pairs of very short strings, each checked for MaxLen
// 0 to 2, so the bound, the terminator and the first difference all fall on
// the first few bytes.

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

template <class Checks, std::size_t Size, std::size_t Count>
bool ShortStringCasesPass(const ShortStringCase<Size> (&cases)[Count])
{
    for (const ShortStringCase<Size>& pair : cases)
        if (!SameSignSweep<Checks>(pair.Str1, pair.Str2, 0, 2))
            return false;
    return true;
}

template <class Checks>
bool EmptyAndOneCharacterTest()
{
    return ShortStringCasesPass<Checks>(EmptyAndOneCharacterCases);
}

template <class Checks>
bool TwoCharacterTest()
{
    return ShortStringCasesPass<Checks>(TwoCharacterCases);
}
