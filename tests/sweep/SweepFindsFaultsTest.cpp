/*
 * Turns the sweep on candidates with known faults and checks that it catches each one, names the
 * right kind of failure and describes it. A table pairs every faulty candidate with what is
 * expected, and one test walks through it. The other tests look at the inputs of a single failure,
 * at a correct vector routine that must pass, and at a fault that depends on the calling thread.
 */
#include "WrongCandidates.h"

#include "platform/WorkerPool.h"
#include "validation/Sweep.h"
#include "validation/SweepCases.h"
#include "validation/SweepFailureText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WrongCandidate {
    const char* Name;
    TStrLCompFunction Entry;
    SweepFailureKind Kind;
    // What the report must say about the case it names.
    const char* Said;
};

// The bound 2147483648 named for the int candidate is 2^31, the first value that a 32-bit int
// cannot hold; read as one, it becomes -2147483648.
const WrongCandidate WrongCandidates[] = {
    {"reads past Str1", ReadsWordsPastStr1, SweepFailureKind::Fault, "past Str1's last byte that may be read"},
    {"reads past Str2", ReadsWordsPastStr2, SweepFailureKind::Fault, "past Str2's last byte that may be read"},
    {"reads at MaxLen", ReadsByteAtMaxLen, SweepFailureKind::Fault, "byte past Str1's last byte that may be read (byte MaxLen - 1)"},
    {"reads backwards", ReadsByteBeforeStr1, SweepFailureKind::Fault, "1 byte before Str1's first byte"},
    {"skips a byte after the head", SkipsByteAfterAlignmentHead, SweepFailureKind::WrongResult, "the candidate 0"},
    {"signed on one path", SignedWhenAlignmentsDiffer, SweepFailureKind::WrongResult, "the reference gives"},
    {"int MaxLen", TakesMaxLenAsInt, SweepFailureKind::WrongResult, "MaxLen 2147483648"},
    {"clobbers a register", ClobbersFirstCalleeSaved, SweepFailureKind::BrokenCallRules, "did not preserve"},
    {"direction flag", LeavesDirectionFlagSet, SweepFailureKind::BrokenCallRules, "left the direction flag set"},
    {"writes a string", WritesIntoStr2, SweepFailureKind::WroteString, "wrote into Str2 at its byte 0"},
};

}  // namespace

// Each is caught, on one worker and on all of them alike, and the report
// names the case in which it is; the case fails again when checked alone.
TEST(SweepFindsFaults, EachWrongCandidateFailsWithItsCase)
{
    for (const WrongCandidate& wrong : WrongCandidates) {
        SCOPED_TRACE(wrong.Name);
        const SweepFinding finding = RunSweep(wrong.Entry, UsableWorkerCount());
        // Fatal, because the finding's kind and case are used below and mean something only after
        // a failure.
        ASSERT_TRUE(finding.Failed());
        EXPECT_EQ(finding.Kind, wrong.Kind);
        const std::string report = DescribeSweepFailure(wrong.Name, finding, false);
        EXPECT_NE(report.find(wrong.Said), std::string::npos) << report;
        // Only the case's index is handed over, so the case must fail by itself, without the cases
        // that ran before it in the sweep.
        const SweepFinding again = CheckSweepCase(wrong.Entry, finding.Case);
        EXPECT_EQ(again.Kind, finding.Kind);
        EXPECT_EQ(again.Case, finding.Case);
    }
}

TEST(SweepFindsFaults, TheSignErrorShowsAtDifferentAlignmentsOnly)
{
    const SweepFinding finding = RunSweep(SignedWhenAlignmentsDiffer, UsableWorkerCount());
    ASSERT_TRUE(finding.Failed());
    // The XOR keeps the bits in which the two values differ, and the remainder keeps the low four
    // of them. 0x1003 and 0x2003 give 0x3000, remainder 0, the same alignment; 0x1003 and 0x2005
    // give 0x3006, remainder 6.
    EXPECT_NE((finding.Str1 ^ finding.Str2) % 16, 0u);
    const SweepCase c = SweepCaseAt(finding.Case);
    // Below 0x80 a byte has the same value signed and unsigned, so the sign error can show only
    // when at least one byte is 0x80 or more.
    EXPECT_TRUE(c.Byte1 >= 0x80 || c.Byte2 >= 0x80);
}

TEST(SweepFindsFaults, APageSafeVectorRoutinePasses)
{
    const SweepFinding finding = RunSweep(PageSafeVectorCompare, UsableWorkerCount());
    EXPECT_FALSE(finding.Failed()) << DescribeSweepFailure("vector", finding, false);
}

// Wrong on every thread but the first that called it: the workers find it,
// the thread that asked does not, and the report says what to try.
TEST(SweepFindsFaults, AFailureThatDoesNotComeBackOnOneThreadSuggestsOneWorker)
{
    if (UsableWorkerCount() < 2)
        GTEST_SKIP() << "one usable processor: no worker other than the first";
    // Must come before the sweep: it makes this thread the first caller, the one that gets right
    // results. Otherwise a worker could take that place.
    CallWrongOffFirstThreadHere();
    ValidationOutcome outcome;
    FollowWithSweep(WrongOffFirstThread, UsableWorkerCount(), outcome);
    ASSERT_EQ(outcome.FailingTest, SweepTestNumber);
    EXPECT_TRUE(outcome.NotReproducedOnOneThread);
    const std::string report = DescribeSweepFailure("not thread-safe", outcome.Sweep, true);
    EXPECT_NE(report.find("--jobs=1"), std::string::npos) << report;

    ValidationOutcome alone;
    // With a single worker the same function has to pass, which bears out the advice in the
    // report.
    FollowWithSweep(WrongOffFirstThread, 1, alone);
    EXPECT_TRUE(alone.Passed());
}
