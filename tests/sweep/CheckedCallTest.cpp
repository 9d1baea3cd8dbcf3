#include "WrongCandidates.h"

#include "candidates/CheckedCall.h"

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
        EXPECT_LT(CallKeepingRules(c.Entry, "abc", "abd", 10, broken), 0);
        EXPECT_EQ(broken, c.Broken);
        EXPECT_EQ(DescribeBrokenCallRules(broken).rfind(c.Said, 0), 0u);
    }
    EXPECT_EQ(DescribeBrokenCallRules(1u), std::string("did not preserve ") + CalleeSavedRegisterName(0));
}
