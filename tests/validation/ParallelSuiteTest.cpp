// Validation on several workers finds what one worker finds: the same
// failing test and case, the same fault, the same draws.
#include "candidates/RandomSource.h"
#include "platform/GuardedPages.h"
#include "platform/WorkerPool.h"
#include "tests/validation/TestCandidates.h"
#include "validation/ValidationSuite.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>

namespace {

constexpr uint32_t StartState = 0x5EED;

struct RunResult {
    ValidationOutcome Outcome;
    uint32_t StateAfter;
};

RunResult RunFromStart(TStrLCompFunction candidate, uint32_t workers)
{
    SetRandomState(StartState);
    RunResult result{RunValidationSuite(candidate, workers), 0};
    result.StateAfter = RandomState();
    return result;
}

void ExpectSameOutcome(const RunResult& parallel, const RunResult& sequential)
{
    const ValidationOutcome& p = parallel.Outcome;
    const ValidationOutcome& s = sequential.Outcome;
    EXPECT_EQ(p.FailingTest, s.FailingTest);
    EXPECT_EQ(p.Faulted, s.Faulted);
    EXPECT_EQ(p.Case.Str1.View(), s.Case.Str1.View());
    EXPECT_EQ(p.Case.Str2.View(), s.Case.Str2.View());
    EXPECT_EQ(p.Case.SamePointer, s.Case.SamePointer);
    EXPECT_EQ(p.Case.MaxLen, s.Case.MaxLen);
    EXPECT_EQ(p.Case.ReferenceResult, s.Case.ReferenceResult);
    EXPECT_EQ(p.Case.CandidateResult, s.Case.CandidateResult);
    EXPECT_EQ(p.Fault.Signal, s.Fault.Signal);
    EXPECT_EQ(p.Fault.Address, s.Fault.Address);
    EXPECT_EQ(parallel.StateAfter, sequential.StateAfter);
}

// For each test one kind of call that it makes and no test before it does,
// late in the test where possible, so that parts after the first failing
// one fail too, on other workers, and often sooner.
struct WrongCase {
    int Test;
    CallKind Kind;
    int Draws;  // -1: wherever the drawn strings put it
};

const WrongCase WrongCases[] = {
    {1, {0, 'a', 'A', 1, false}, 0},
    {2, {1, 'B', 'b', 2, false}, 0},
    {3, {100, 100, AnyOtherByte, 200, false}, -1},
    {4, {0, 200, 'A', 256, false}, 255},
    {5, {1, 200, 1, 256, false}, 255},
    {6, {0, 200, 100, 3, false}, 255},
    {7, {0, 20, 40, 128, false}, 255},
    {8, {1, 20, 40, 128, false}, 255},
    {9, {2, 20, 40, 128, false}, 255},
    {10, {3, 20, 40, 128, false}, 255},
    {11, {4, 20, 40, 128, false}, 255},
    {12, {5, 3, 7, 128, false}, 255},
    {13, {3, 5, 5, 100, true}, 255},
    // The first string of more than ten characters: iteration 11 of the
    // growing tests, unless a drawn terminator shortened the strings.
    {14, {10, AnyByte, AnyByte, 2001, true}, -1},
    {15, {10, AnyByte, AnyByte, 2001, false}, -1},
};

class WrongInOneTest : public ::testing::TestWithParam<WrongCase> {};

TEST_P(WrongInOneTest, EveryWorkerCountFindsWhatOneWorkerFinds)
{
    const WrongCase& c = GetParam();
    WrongCall = c.Kind;
    const RunResult sequential = RunFromStart(WrongForOneKindOfCall, 1);
    ASSERT_EQ(sequential.Outcome.FailingTest, c.Test);
    if (c.Draws >= 0) {
        SetRandomState(sequential.StateAfter);
        EXPECT_EQ(DrawsSince(StartState), c.Draws);
    }
    for (uint32_t workers : {2u, UsableWorkerCount() + 7}) {
        SCOPED_TRACE(workers);
        ExpectSameOutcome(RunFromStart(WrongForOneKindOfCall, workers), sequential);
    }
}

INSTANTIATE_TEST_SUITE_P(EachTest, WrongInOneTest, ::testing::ValuesIn(WrongCases),
                         [](const ::testing::TestParamInfo<WrongCase>& info) {
                             return "Test" + std::to_string(info.param.Test);
                         });

TEST(ParallelSuite, FailingInTheGrowingStringTakesTheDrawsOfTheIterationsBeforeIt)
{
    WrongCall = {10, AnyByte, AnyByte, 2001, true};
    SetRandomState(StartState);
    const ValidationOutcome outcome = RunValidationSuite(WrongForOneKindOfCall, UsableWorkerCount());
    ASSERT_EQ(outcome.FailingTest, 14);
    // The failing string has as many characters as iterations were done,
    // one draw each, unless a drawn terminator cut it shorter.
    const int draws = DrawsSince(StartState);
    EXPECT_GE(draws, 255 + 11);
    EXPECT_EQ(outcome.Case.Str1.View().size(), 11u);
    EXPECT_LT(draws, 255 + 2000);
}

TEST(ParallelSuite, APassingCandidateTakesAllDrawsOnAnyNumberOfWorkers)
{
    const RunResult sequential = RunFromStart(StatelessCandidate, 1);
    ASSERT_TRUE(sequential.Outcome.Passed());
    SetRandomState(sequential.StateAfter);
    EXPECT_EQ(DrawsSince(StartState), 4255);
    ExpectSameOutcome(RunFromStart(StatelessCandidate, UsableWorkerCount() + 1), sequential);
}

TEST(ParallelSuite, AFaultEndsTheRunAsOnOneWorker)
{
    GuardedPages pages(4096);
    FaultAddress = pages.Inaccessible();
    WrongCall = {0, 20, 40, 128, false};
    const RunResult sequential = RunFromStart(FaultsInOneKindOfCall, 1);
    ASSERT_EQ(sequential.Outcome.FailingTest, 7);
    EXPECT_TRUE(sequential.Outcome.Faulted);
    EXPECT_EQ(sequential.Outcome.Fault.Signal, SIGSEGV);
    // The part checked again keeps the inputs of the faulting call.
    EXPECT_TRUE(sequential.Outcome.FaultInputsKnown);
    EXPECT_EQ(sequential.Outcome.Case.MaxLen, 128u);
    EXPECT_EQ(sequential.Outcome.Case.Str1.View().substr(0, 1), "\x14");
    EXPECT_EQ(sequential.Outcome.Case.Str2.View().substr(0, 1), "(");
    const RunResult parallel = RunFromStart(FaultsInOneKindOfCall, UsableWorkerCount());
    ExpectSameOutcome(parallel, sequential);
    EXPECT_TRUE(parallel.Outcome.FaultInputsKnown);
    EXPECT_FALSE(parallel.Outcome.NotReproducedOnOneThread);
}

// Wrong on every thread but the first that called it: the workers find it,
// the thread that asked does not when it checks the part again.
TEST(ParallelSuite, AFailureThatDoesNotComeBackOnOneThreadIsMarked)
{
    if (UsableWorkerCount() < 2)
        GTEST_SKIP() << "one usable processor: no worker other than the first";
    RightOnFirstThreadOnly("", "", 0);
    SetRandomState(StartState);
    const ValidationOutcome outcome = RunValidationSuite(RightOnFirstThreadOnly, UsableWorkerCount());
    EXPECT_EQ(outcome.FailingTest, 1);
    EXPECT_TRUE(outcome.NotReproducedOnOneThread);
}

// Every worker meets a fault under its own guard, twice in a row, and the
// workers of the next run check as before.
TEST(ParallelSuite, EveryWorkerSurvivesAFaultTwiceInARow)
{
    GuardedPages pages(4096);
    FaultAddress = pages.Inaccessible();
    const uint32_t workers = UsableWorkerCount();
    FaultingTogether = workers;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ThreadsInside = 0;
        SetRandomState(StartState);
        const ValidationOutcome outcome = RunValidationSuite(FaultsTogetherInEveryWorker, workers);
        // Each worker's call, and the call that checks the part again.
        EXPECT_EQ(ThreadsInside.load(), workers + 1);
        EXPECT_EQ(outcome.FailingTest, 1);
        EXPECT_TRUE(outcome.Faulted);
        EXPECT_EQ(outcome.Fault.Address, reinterpret_cast<std::uintptr_t>(pages.Inaccessible()));
        EXPECT_EQ(DrawsSince(StartState), 0);
    }
    WrongCall = {0, 'a', 'A', 1, false};
    EXPECT_EQ(RunFromStart(WrongForOneKindOfCall, workers).Outcome.FailingTest, 1);
    EXPECT_FALSE(RunFromStart(WrongForOneKindOfCall, workers).Outcome.Faulted);
}

}  // namespace
