// The fast examples are correct: the fifteen tests and the whole sweep
// (alignments, lengths, page ends) pass, for the AVX2 body where this
// processor has AVX2 and for its SSE2 stand-in where it has not.
#include "candidates/CandidateLoading.h"
#include "validation/FailureText.h"
#include "validation/Sweep.h"

#include <gtest/gtest.h>

TEST(FastExamples, PassTheFifteenTestsAndTheSweep)
{
    const ScopedLoadedCandidates restore;
    const std::vector<CandidateRow> rows = LoadCandidates({FAST_EXAMPLES_LIBRARY});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].DisplayName, "StrLCompFastAVX2");
    EXPECT_EQ(rows[1].DisplayName, "StrLCompFastSSE2");
    for (const CandidateRow& row : rows) {
        const ValidationOutcome outcome = RunOwnCandidateValidation(row.Entry, 4);
        EXPECT_TRUE(outcome.Passed()) << DescribeValidationOutcome(row.DisplayName, outcome);
    }
}
