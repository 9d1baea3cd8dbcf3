// The duel's rounds, timed with a clock that counts candidate calls: each
// test candidate costs a known number of ticks per call, so every ratio is
// known exactly, whatever the machine is doing.
#include "benchmark/BenchStrings.h"
#include "benchmark/DuelRounds.h"
#include "candidates/RandomSource.h"
#include "platform/Exceptions.h"
#include "platform/Processors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// The ticks of this thread: a duet's two sides count apart.
thread_local int64_t Ticks = 0;
// The slices during which the test pretends the thread was switched out:
// a switch is counted on the n-th read of the switch count.
int SwitchOnRead = -1;
thread_local int SwitchReads = 0;
thread_local int64_t Switches = 0;

int32_t OneTickPerCall(const char*, const char*, std::size_t)
{
    Ticks += 1;
    return 0;
}
int32_t ThreeTicksPerCall(const char*, const char*, std::size_t)
{
    Ticks += 3;
    return 0;
}
int32_t TwoTicksPerCall(const char*, const char*, std::size_t)
{
    Ticks += 2;
    return 0;
}

bool ReadTicks(int64_t& count)
{
    count = Ticks;
    return true;
}

int64_t ReadScriptedSwitches()
{
    if (SwitchReads++ == SwitchOnRead)
        ++Switches;
    return Switches;
}

class DuelRoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillBenchStrings();
        Drawn2 = BenchStrings2From(0);
        SwitchOnRead = -1;
        SwitchReads = 0;
    }
    DuelSlices Slices(std::vector<TStrLCompFunction> candidates) const
    {
        return {std::move(candidates), {&BenchStrings1, &Drawn2, &BenchStrings3}, {1, 1, 1}};
    }
    TBenchStrings Drawn2;
};

const DuelClock TickClock{&ReadTicks, &ReadScriptedSwitches};

}  // namespace

TEST_F(DuelRoundsTest, EveryCandidateTakesEveryPlaceAndTheSharedSourceIsNeverDrawn)
{
    SetRandomState(12345);
    uint32_t state = 7;
    std::set<std::pair<std::size_t, std::size_t>> seen;  // (place, candidate)
    for (int round = 0; round < 200; ++round) {
        std::vector<std::size_t> order = DrawRoundOrder(4, state);
        for (std::size_t place = 0; place < order.size(); ++place)
            seen.insert({place, order[place]});
        std::sort(order.begin(), order.end());
        ASSERT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3}));
    }
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_EQ(RandomState(), 12345u);
}

TEST_F(DuelRoundsTest, EachMethodPairsTheBaselineWithEveryCandidate)
{
    // Duet needs a second processor for its partner.
    const std::vector<uint32_t> usable = UsableProcessors();
    for (const DuelMethod method : {DuelMethod::Interleaved, DuelMethod::Duet}) {
        if (method == DuelMethod::Duet && usable.size() < 2)
            continue;
        SCOPED_TRACE(static_cast<int>(method));
        DuelRoundTimer timer(method, Slices({&TwoTicksPerCall, &OneTickPerCall, &ThreeTicksPerCall}), TickClock,
                             usable.front());
        uint32_t state = 1;
        for (int round = 0; round < 4; ++round) {
            const DuelRound timed = timer.TimeRound(state);
            ASSERT_EQ(timed.Pairs.size(), 2u);
            EXPECT_FALSE(timed.Dropped);
            for (const auto& pair : timed.Pairs[0])
                EXPECT_EQ(pair.Baseline, 2 * pair.Candidate);
            for (const auto& pair : timed.Pairs[1])
                EXPECT_EQ(3 * pair.Baseline, 2 * pair.Candidate);
            // Benchmark2 makes 100 x 100 x 2 x 5 calls a repetition.
            EXPECT_EQ(timed.Pairs[0][1].Candidate, 100000);
        }
    }
}

TEST_F(DuelRoundsTest, ASwitchedOutSliceDropsItsRound)
{
    DuelRoundTimer timer(DuelMethod::Interleaved, Slices({&OneTickPerCall, &TwoTicksPerCall}), TickClock);
    uint32_t state = 1;
    // Two reads a slice, six slices a round: the fifth round's fourth slice.
    SwitchOnRead = 4 * 12 + 3 * 2 + 1;
    std::vector<bool> dropped;
    for (int round = 0; round < 6; ++round)
        dropped.push_back(timer.TimeRound(state).Dropped);
    EXPECT_EQ(dropped, (std::vector<bool>{false, false, false, false, true, false}));
}

TEST_F(DuelRoundsTest, AFaultingCandidateEndsTheRoundWithAnError)
{
    const auto faulting = [](const char*, const char*, std::size_t) -> int32_t {
        volatile int* nowhere = nullptr;
        return *nowhere;
    };
    DuelRoundTimer timer(DuelMethod::Interleaved, Slices({&OneTickPerCall, +faulting}), TickClock);
    uint32_t state = 1;
    EXPECT_THROW(timer.TimeRound(state), Exception);
}

TEST_F(DuelRoundsTest, ADuelOfOneIsRefused)
{
    EXPECT_THROW(DuelRoundTimer(DuelMethod::Interleaved, Slices({&OneTickPerCall}), TickClock), Exception);
}
