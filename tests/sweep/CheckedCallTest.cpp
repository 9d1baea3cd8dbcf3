/*
 * Checks that a call through the trampoline returns the candidate's result and also reports which
 * rules of the calling convention it broke. One test calls single candidates directly; the other
 * runs the fifteen tests with the checks switched on and reads the outcome.
 */
#include "WrongCandidates.h"

#include "candidates/CheckedCall.h"
#include "validation/FailureText.h"
#include "validation/ValidationSuite.h"

#include <gtest/gtest.h>

TEST(CheckedCall, ReturnsTheResultAndTellsWhichRuleACallBroke)
{
    struct Case {
        TStrLCompFunction Entry;
        BrokenCallRules Broken;
        const char* Said;
    };
    const Case cases[] = {
        {CorrectByteLoop, 0, ""},
        {ClobbersFirstCalleeSaved, 1u, "did not preserve "},
        {LeavesDirectionFlagSet, DirectionFlagRule, "left the direction flag set"},
    };
    for (const Case& c : cases) {
        BrokenCallRules broken = 0;
        // "abc" orders before "abd", so the result must be negative even for the candidates that
        // break a rule.
        EXPECT_LT(CallKeepingRules(c.Entry, "abc", "abd", 10, broken), 0);
        EXPECT_EQ(broken, c.Broken);
        // rfind from position 0 can match only at the start, so the description has to begin with
        // the expected text.
        EXPECT_EQ(DescribeBrokenCallRules(broken).rfind(c.Said, 0), 0u);
    }
    EXPECT_EQ(DescribeBrokenCallRules(1u), std::string("did not preserve ") + CalleeSavedRegisterName(0));
}

// The fifteen tests, called through the trampoline, fail the first call that
// breaks a rule, and name the rule beside the call's inputs.
TEST(CheckedCall, TheFifteenTestsFailACallThatBreaksARule)
{
    for (const TStrLCompFunction entry : {ClobbersFirstCalleeSaved, LeavesDirectionFlagSet}) {
        const ValidationOutcome outcome = RunValidationSuite(entry, 1, CallRules::Checked);
        EXPECT_EQ(outcome.FailingTest, 1);
        EXPECT_NE(outcome.Case.BrokenRules, 0u);
        const std::string why = DescribeValidationOutcome("Mine", outcome);
        EXPECT_NE(why.find(", and the call "), std::string::npos) << why;
    }
}
