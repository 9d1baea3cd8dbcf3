#pragma once

#include "validation/GrowingStringTests.h"
#include "validation/PatternTests.h"
#include "validation/ShortStringTests.h"

#include <array>

// A test of the suite: true when every one of its checks passed.
using TValidationTest = bool (*)();

inline constexpr int ValidationTestCount = 15;

// The fifteen tests in the order they run, made of the given checks.
template <class Checks>
inline constexpr std::array<TValidationTest, ValidationTestCount> ValidationTestTable = {
    EmptyAndOneCharacterTest<Checks>,
    TwoCharacterTest<Checks>,
    RandomBytePerPositionTest<Checks>,
    ByteThroughAllValuesTest<Checks, 0>,
    ByteThroughAllValuesTest<Checks, 1>,
    FirstBytePairsTest<Checks>,
    NeighbourRangesTest<Checks, 0>,
    NeighbourRangesTest<Checks, 1>,
    NeighbourRangesTest<Checks, 2>,
    NeighbourRangesTest<Checks, 3>,
    NeighbourRangesTest<Checks, 4>,
    ThreePositionRangesTest<Checks>,
    SelfComparisonTest<Checks>,
    GrowingStringTest<Checks>,
    GrowingPairTest<Checks>,
};
