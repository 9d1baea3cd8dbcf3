/*
 * Runs the validation tests on candidates with known behaviour and checks what the suite reports
 * about them. A correct candidate fixes the number of calls and draws of each test; faulty ones
 * must fail in the expected test, with the failing case or the fault kept in the outcome. The
 * candidates and the random source keep their state in globals, so a test sets what it relies on
 * before it starts a run.
 */
#include "candidates/RandomSource.h"
#include "platform/GuardedPages.h"
#include "tests/validation/TestCandidates.h"
#include "validation/ValidationSuite.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string_view>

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

// Every part of the test, in order, as a sequential run checks them.
TEST_P(ValidationTestCounts, PassingCandidateMakesTheTestsCallsAndDraws)
{
    // Test numbers start at 1 and the tables at 0, so test 14 is entry 13.
    const TValidationTest<ValidationChecks>& test = ValidationTests[GetParam() - 1];
    unsigned char draws[ValidationDrawCount] = {};
    ValidationCase failure{};
    const ValidationChecks checks(CountingCandidate, failure);
    // The counter is global and keeps the calls of earlier tests until it is cleared.
    CandidateCalls = 0;
    for (int part = 0; part < test.Parts; ++part)
        ASSERT_TRUE(test.RunPart(checks, draws, part)) << part;
    EXPECT_EQ(CandidateCalls, ExpectedCounts[GetParam() - 1].CandidateCalls);
    EXPECT_EQ(test.Draws, ExpectedCounts[GetParam() - 1].Draws);
}

// Range leaves out its end, hence the + 1 to include the last test.
INSTANTIATE_TEST_SUITE_P(EachTest, ValidationTestCounts, ::testing::Range(1, ValidationTestCount + 1));

struct FaultyCase {
    const char* What;
    TStrLCompFunction Candidate;
    // Both bounds are equal where the failing test is certain; a span, as 3 to 4, is for a fault
    // that shows in either test.
    int EarliestFailingTest;
    int LatestFailingTest;
    int Draws;  // -1: depends on where the drawn strings expose the fault
};

// Draws count from the start of the run. Test 3 takes 255 and tests 4 to 13 none, so a failure in
// test 13 leaves 255. Six completed iterations of test 14 add 6, which makes 261 and not the 2255
// of a completed test 14.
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
    // The candidate fails only when this count becomes exactly 7, so a leftover count would move
    // the failure or prevent it.
    LongSelfChecks = 0;
    SetRandomState(0x5EED);
    const int failing = RunValidationSuite(c.Candidate).FailingTest;
    EXPECT_GE(failing, c.EarliestFailingTest);
    EXPECT_LE(failing, c.LatestFailingTest);
    if (c.Draws >= 0) {
        EXPECT_EQ(DrawsSince(0x5EED), c.Draws);
    }
}

INSTANTIATE_TEST_SUITE_P(EachFault, FaultyCandidate, ::testing::ValuesIn(FaultyCases),
                         [](const ::testing::TestParamInfo<FaultyCase>& info) {
                             // Test names may not contain spaces, so What cannot serve as the
                             // name.
                             return "Fault" + std::to_string(info.index + 1);
                         });

}  // namespace

namespace {

// The outcome keeps the very check that failed first.
TEST(ValidationOutcome, KeepsTheFirstFailingCaseWithBothResults)
{
    SetRandomState(0x5EED);
    const ValidationOutcome ignoresMaxLen = RunValidationSuite(IgnoresMaxLen);
    EXPECT_EQ(ignoresMaxLen.FailingTest, 2);
    EXPECT_FALSE(ignoresMaxLen.Faulted);
    EXPECT_EQ(ignoresMaxLen.Case.Str1.View(), "Ab");
    EXPECT_EQ(ignoresMaxLen.Case.Str2.View(), "AB");
    EXPECT_FALSE(ignoresMaxLen.Case.SamePointer);
    EXPECT_EQ(ignoresMaxLen.Case.MaxLen, 1u);
    EXPECT_EQ(ignoresMaxLen.Case.ReferenceResult, 0);
    // The first characters agree, so the reference gives 0 for MaxLen 1, while strcmp goes on to
    // 'b' against 'B'. Only the sign is checked because strcmp promises no particular value.
    EXPECT_GT(ignoresMaxLen.Case.CandidateResult, 0);

    const ValidationOutcome unequal = RunValidationSuite(UnequalToItself);
    EXPECT_EQ(unequal.FailingTest, 13);
    EXPECT_TRUE(unequal.Case.SamePointer);
    EXPECT_EQ(unequal.Case.Str1.View(), std::string_view("\0", 0));
    EXPECT_EQ(unequal.Case.MaxLen, 0u);
    EXPECT_EQ(unequal.Case.CandidateResult, 1);
}

TEST(ValidationOutcome, AFaultIsKeptWithItsSignalAndAddressAndTheDrawsOfItsTest)
{
    GuardedPages pages(4096);
    // The candidate reads through this pointer, so it must be set before the run, and pages must
    // live until the run is over.
    FaultAddress = pages.Inaccessible();
    SetRandomState(0x5EED);
    const ValidationOutcome outcome = RunValidationSuite(ReadsInvalidAddress);
    EXPECT_EQ(outcome.FailingTest, 1);
    EXPECT_TRUE(outcome.Faulted);
    EXPECT_EQ(outcome.Fault.Signal, SIGSEGV);
    EXPECT_EQ(outcome.Fault.Address, reinterpret_cast<std::uintptr_t>(pages.Inaccessible()));
    EXPECT_EQ(DrawsSince(0x5EED), 0);
}

}  // namespace
