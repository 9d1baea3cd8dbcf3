#include "candidates/RandomSource.h"
#include "candidates/StrLCompFunction.h"
#include "tests/validation/TestCandidates.h"
#include "validation/ValidationSuite.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct TestCounts {
    uint64_t CandidateCalls;
    int Draws;
};

// What each test costs on a candidate that passes, tests 1 to 15.
const TestCounts ExpectedCounts[ValidationTestCount] = {
    {18, 0},        {18, 0},        {65'535, 255},     {131'584, 0},       {131'584, 0},
    {5'767'168, 0}, {1'370'928, 0}, {1'370'928, 0},    {1'370'928, 0},     {1'370'928, 0},
    {1'370'928, 0}, {4'230'144, 0}, {334'430'208, 0},  {4'004'000, 2000},  {4'004'000, 2000},
};

class ValidationTestCounts : public ::testing::TestWithParam<int> {};

TEST_P(ValidationTestCounts, PassingCandidateMakesTheTestsCallsAndDraws)
{
    const int number = GetParam();
    StrLCompFunction = CountingCandidate;
    CandidateCalls = 0;
    SetRandomState(0x5EED);
    EXPECT_TRUE(ValidationTests[number - 1]());
    EXPECT_EQ(CandidateCalls, ExpectedCounts[number - 1].CandidateCalls);
    EXPECT_EQ(DrawsSince(0x5EED), ExpectedCounts[number - 1].Draws);
}

INSTANTIATE_TEST_SUITE_P(EachTest, ValidationTestCounts, ::testing::Range(1, ValidationTestCount + 1));

struct FaultyCase {
    const char* What;
    TStrLCompFunction Candidate;
    int EarliestFailingTest;
    int LatestFailingTest;
    int Draws;  // -1: depends on where the drawn strings expose the fault
};

const FaultyCase FaultyCases[] = {
    {"compares first characters for MaxLen 0", ComparesAtMaxLenZero, 1, 1, 0},
    {"compares whole strings regardless of MaxLen", IgnoresMaxLen, 2, 2, 0},
    {"compares bytes as signed", ComparesSignedBytes, 3, 4, -1},
    {"is unequal to itself", UnequalToItself, 13, 13, 255},
    {"fails in the seventh iteration of the growing string", FailsSeventhLongSelfCheck, 14, 14, 255 + 6},
};

class FaultyCandidate : public ::testing::TestWithParam<FaultyCase> {};

TEST_P(FaultyCandidate, FailsInItsTestAndNotEarlier)
{
    const FaultyCase& c = GetParam();
    StrLCompFunction = c.Candidate;
    LongSelfChecks = 0;
    SetRandomState(0x5EED);
    const int failing = RunValidationSuite();
    EXPECT_GE(failing, c.EarliestFailingTest);
    EXPECT_LE(failing, c.LatestFailingTest);
    if (c.Draws >= 0) {
        EXPECT_EQ(DrawsSince(0x5EED), c.Draws);
    }
}

INSTANTIATE_TEST_SUITE_P(EachFault, FaultyCandidate, ::testing::ValuesIn(FaultyCases),
                         [](const ::testing::TestParamInfo<FaultyCase>& info) {
                             return "Fault" + std::to_string(info.index + 1);
                         });

}  // namespace
