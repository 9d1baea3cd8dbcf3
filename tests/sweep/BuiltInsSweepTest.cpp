#include "candidates/CandidateTable.h"
#include "candidates/RandomSource.h"
#include "platform/WorkerPool.h"
#include "validation/Sweep.h"
#include "validation/SweepFailureText.h"

#include <gtest/gtest.h>

// The built-ins are page-safe and keep the calling convention, so the sweep
// must pass them all: a failure here is a fault of the sweep, not of them.
// It draws nothing, so the fifteen tests after it draw as they always do.
TEST(BuiltInsSweep, EveryBuiltInPassesAndNothingIsDrawn)
{
    const uint32_t state = RandomState();
    for (const CandidateRow& row : CandidateTable()) {
        const SweepFinding finding = RunSweep(row.Entry, UsableWorkerCount());
        EXPECT_FALSE(finding.Failed()) << DescribeSweepFailure(row.DisplayName, finding, false);
    }
    EXPECT_EQ(RandomState(), state);
}
