// A candidate validated in a child process: a hang, abort() and exit(0)
// become failures that name the test and the call under way, and the
// pseudo-random source afterwards is the one of a run in this process.
#include "candidates/QuickStrLComp.h"
#include "candidates/RandomSource.h"
#include "validation/FailureText.h"
#include "validation/IsolatedValidation.h"
#include "validation/ValidationSuite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr uint32_t StartState = 0xC0FFEE;
constexpr double ShortLimit = 0.5;
// The first call with this MaxLen comes early in the suite.
constexpr std::size_t TriggerMaxLen = 5;

enum class Misdeed { WrongSign, Hang, Abort, ExitZero };
Misdeed Planned = Misdeed::WrongSign;

// Correct except for its first call with the trigger's MaxLen.
extern "C" int32_t Misbehaves(const char* str1, const char* str2, std::size_t maxLen)
{
    const int32_t right = QuickStrLComp(str1, str2, static_cast<uint32_t>(maxLen));
    if (maxLen != TriggerMaxLen)
        return right;
    switch (Planned) {
    case Misdeed::WrongSign: return right > 0 ? -1 : 1;
    case Misdeed::Hang:
        for (;;)
            ::pause();  // never returns, and costs no processor time
    case Misdeed::Abort: std::abort();
    case Misdeed::ExitZero: std::exit(0);
    }
    return right;
}

struct IsolatedRun {
    IsolatedValidation Validation;
    uint32_t StateAfter;
};

// Short only for the hang: a loaded machine may take a while to start the
// child and reach the call.
IsolatedRun IsolatedFromStart(TStrLCompFunction candidate, uint32_t workers)
{
    SetRandomState(StartState);
    const double limit = Planned == Misdeed::Hang ? ShortLimit : 60;
    IsolatedRun run{ValidateInChildProcess(candidate, workers, limit), 0};
    run.StateAfter = RandomState();
    return run;
}

TEST(IsolatedValidationTest, VerdictAndDrawsAreThoseOfARunInThisProcess)
{
    Planned = Misdeed::WrongSign;
    // One worker, and workers of the child's own.
    for (uint32_t workers : {1u, 2u}) {
        SetRandomState(StartState);
        const ValidationOutcome here = RunValidationSuite(Misbehaves, workers);
        const uint32_t stateHere = RandomState();
        const IsolatedRun run = IsolatedFromStart(Misbehaves, workers);
        EXPECT_TRUE(run.Validation.Unfinished.empty());
        EXPECT_EQ(run.Validation.Outcome.FailingTest, here.FailingTest);
        EXPECT_EQ(run.Validation.Outcome.Case.Str1.View(), here.Case.Str1.View());
        EXPECT_EQ(run.Validation.Outcome.Case.CandidateResult, here.Case.CandidateResult);
        EXPECT_EQ(DescribeIsolatedValidation("Mine", run.Validation), DescribeValidationOutcome("Mine", here));
        EXPECT_EQ(run.StateAfter, stateHere);
    }
}

TEST(IsolatedValidationTest, CandidateThatNeverComesBackFailsWithItsTestAndCall)
{
    // The same call, answered wrongly in this process: the test, the call and
    // the draws that the unfinished runs must match.
    Planned = Misdeed::WrongSign;
    SetRandomState(StartState);
    const ValidationOutcome wrong = RunValidationSuite(Misbehaves, 1);
    const uint32_t stateAfterWrong = RandomState();
    ASSERT_GT(wrong.FailingTest, 0);
    ASSERT_EQ(wrong.Case.MaxLen, TriggerMaxLen);

    const struct {
        Misdeed What;
        std::string Says;
    } cases[] = {
        {Misdeed::Hang, "it did not return within 0.5 s, called with "},
        {Misdeed::Abort, "it ended its process with signal 6, Aborted, called with "},
        {Misdeed::ExitZero, "it ended its process with exit code 0, called with "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Says);
        Planned = c.What;
        const IsolatedRun run = IsolatedFromStart(Misbehaves, 1);
        const IsolatedValidation& v = run.Validation;
        EXPECT_FALSE(v.Passed());
        EXPECT_EQ(v.Outcome.FailingTest, wrong.FailingTest);
        EXPECT_TRUE(v.CallKnown);
        EXPECT_EQ(v.Outcome.Case.MaxLen, TriggerMaxLen);
        EXPECT_EQ(v.Outcome.Case.Str1.View(), wrong.Case.Str1.View());
        EXPECT_EQ(v.Outcome.Case.Str2.View(), wrong.Case.Str2.View());
        EXPECT_EQ(run.StateAfter, stateAfterWrong);
        const std::string report = DescribeIsolatedValidation("Mine", v);
        EXPECT_EQ(report.rfind("Mine failed test " + std::to_string(wrong.FailingTest) + " of 15: " + c.Says, 0), 0u)
            << report;
        EXPECT_NE(report.find(", MaxLen 5"), std::string::npos) << report;
    }
}

TEST(IsolatedValidationTest, FaultIsFoundInTheChildAsInThisProcess)
{
    // A read from the unmapped first page; not a null pointer, which the
    // undefined-behaviour checker would stop before it faults.
    const auto faults = [](const char* str1, const char*, std::size_t) -> int32_t {
        return *reinterpret_cast<const volatile char*>((reinterpret_cast<uintptr_t>(str1) & 0xF) | 0x10);
    };
    SetRandomState(StartState);
    const ValidationOutcome here = RunValidationSuite(faults, 1);
    const uint32_t stateHere = RandomState();
    const IsolatedRun run = IsolatedFromStart(faults, 1);
    EXPECT_TRUE(run.Validation.Unfinished.empty());
    EXPECT_TRUE(run.Validation.Outcome.Faulted);
    EXPECT_EQ(run.Validation.Outcome.FailingTest, here.FailingTest);
    EXPECT_EQ(run.Validation.Outcome.Fault.Signal, here.Fault.Signal);
    EXPECT_EQ(run.StateAfter, stateHere);
}

}  // namespace
