#pragma once

#include "validation/GrowingStringTests.h"
#include "validation/PatternTests.h"
#include "validation/ShortStringTests.h"

#include <array>

// A test of the suite, cut into parts that the run may check in any order
// or side by side: each part builds its own strings, from the draws the run
// made for the whole test in advance. A sequential run checks the parts in
// order, from part 0 on, and stops at the first failing check.
template <class Checks>
struct TValidationTest {
    int Parts;
    // What a passing run draws for this test, in order. The draws that a
    // run stopped in part p has taken: p + DrawLead of them (test 3 draws
    // before its part's checks, the growing tests after them).
    int Draws;
    int DrawLead;
    // The part's checks; `draws` are this test's own draws.
    bool (*RunPart)(const Checks& checks, const unsigned char* draws, int part);

    int DrawsTakenBy(int stoppedPart) const { return Draws == 0 ? 0 : stoppedPart + DrawLead; }
};

inline constexpr int ValidationTestCount = 15;

// What a passing run draws in all: 255 in test 3, 2000 in each growing test.
inline constexpr int ValidationDrawCount = RandomBytePositions + GrowingStringIterations + GrowingPairIterations;

// The fifteen tests in the order they run, made of the given checks.
template <class Checks>
inline constexpr std::array<TValidationTest<Checks>, ValidationTestCount> ValidationTestTable = {{
    {ShortStringCaseCount, 0, 0, EmptyAndOneCharacterPart<Checks>},
    {ShortStringCaseCount, 0, 0, TwoCharacterPart<Checks>},
    {RandomBytePositions, RandomBytePositions, 1, RandomBytePerPositionPart<Checks>},
    {2 * ByteValueCount, 0, 0, ByteThroughAllValuesPart<Checks, 0>},
    {2 * ByteValueCount, 0, 0, ByteThroughAllValuesPart<Checks, 1>},
    {ByteValueCount, 0, 0, FirstBytePairsPart<Checks>},
    {NeighbourRangeSize * NeighbourRangeSize, 0, 0, NeighbourRangesPart<Checks, 0>},
    {NeighbourRangeSize * NeighbourRangeSize, 0, 0, NeighbourRangesPart<Checks, 1>},
    {NeighbourRangeSize * NeighbourRangeSize, 0, 0, NeighbourRangesPart<Checks, 2>},
    {NeighbourRangeSize * NeighbourRangeSize, 0, 0, NeighbourRangesPart<Checks, 3>},
    {NeighbourRangeSize * NeighbourRangeSize, 0, 0, NeighbourRangesPart<Checks, 4>},
    {8 * ThreePositionOuterSize, 0, 0, ThreePositionRangesPart<Checks>},
    {SelfComparisonParts, 0, 0, SelfComparisonPart<Checks>},
    {GrowingStringIterations, GrowingStringIterations, 0, GrowingStringPart<Checks>},
    {GrowingPairIterations, GrowingPairIterations, 0, GrowingPairPart<Checks>},
}};
