// A duel with a loaded candidate runs in a child process: the tool still
// follows its rounds while it runs, and cancelling it gets back the rounds
// done so far, as a cancelled duel in the tool's own process does; a child
// stuck in the candidate is killed instead.
#include "benchmark/BenchStrings.h"
#include "candidates/CandidateLoading.h"
#include "candidates/CandidateTable.h"
#include "platform/Exceptions.h"
#include "runner/DuelRunner.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

std::size_t RowNamed(const std::string& name)
{
    for (std::size_t row = 0; row < CandidateTable().size(); ++row)
        if (CandidateTable()[row].DisplayName == name)
            return row;
    ADD_FAILURE() << "no candidate " << name;
    return 0;
}

}  // namespace

TEST(LoadedDuel, CancelledInItsChildProcessItSendsBackTheRoundsDoneSoFar)
{
    LoadCandidates({std::string(EXAMPLE_LIBRARY) + ":StrLCompExampleC"});
    FillBenchStrings();
    DuelRequest request;
    request.Rows = {RowNamed("StrLComp_XQZ_PAS_1_a"), RowNamed("StrLCompExampleC")};
    // Ends by the cancel long before this; a cancel that never arrives
    // still ends the test.
    request.TimeBudgetSeconds = 60;
    request.TargetHalfWidthPercent = 0;

    std::atomic<bool> cancel{false};
    std::size_t roundsSeen = 0;
    const DuelRecord record = RunDuel(
        request,
        [&](const DuelProgress& progress) {
            // The child's own count, while it runs: cancel once there is one.
            roundsSeen = std::max(roundsSeen, progress.Rounds);
            if (progress.Rounds > 0)
                cancel = true;
        },
        &cancel);
    EXPECT_TRUE(record.Cancelled);
    EXPECT_FALSE(record.TargetReached);
    EXPECT_GT(roundsSeen, 0u);
    EXPECT_GE(record.Rounds.size(), roundsSeen);
    EXPECT_LT(record.Seconds, request.TimeBudgetSeconds);
    EXPECT_EQ(record.Candidates, (std::vector<std::string>{"StrLComp_XQZ_PAS_1_a", "StrLCompExampleC"}));
    EXPECT_EQ(record.Standings.size(), 1u);
}

TEST(LoadedDuel, CancelledWhileStuckInTheCandidateItsChildProcessIsKilled)
{
    LoadCandidates({STUCK_CANDIDATE_LIBRARY});
    FillBenchStrings();
    DuelRequest request;
    request.Rows = {RowNamed("StrLComp_XQZ_PAS_1_a"), RowNamed("StrLCompStuck")};
    request.TimeBudgetSeconds = 60;
    const std::atomic<bool> cancel{true};
    try {
        RunDuel(request, {}, &cancel);
        ADD_FAILURE() << "the stuck duel returned";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "its child process did not stop within 2 s and was killed");
    }
}

TEST(DuelStopping, AnIntervalNarrowSoonDoesNotEndADuelInItsFirstSeconds)
{
    // Any interval is narrow enough for this target once there are enough
    // rounds, a fraction of a second in; the duel still runs its budget.
    FillBenchStrings();
    DuelRequest request;
    request.Rows = {RowNamed("StrLComp_XQZ_PAS_1_a"), RowNamed("StrLComp_XQZ_PAS_1_a")};
    request.TimeBudgetSeconds = 1;
    request.TargetHalfWidthPercent = 100;
    const DuelRecord record = RunDuel(request);
    EXPECT_FALSE(record.TargetReached);
    EXPECT_GE(record.Seconds, request.TimeBudgetSeconds);
}
