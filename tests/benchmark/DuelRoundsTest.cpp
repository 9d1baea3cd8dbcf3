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
// The reads of the switch count (two a slice) on which the test pretends
// the thread was switched out: from the first to before the last.
int SwitchFromRead = 0;
int SwitchToRead = 0;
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
    const int read = SwitchReads++;
    if (read >= SwitchFromRead && read < SwitchToRead)
        ++Switches;
    return Switches;
}

class DuelRoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillBenchStrings();
        Drawn2 = BenchStrings2From(0);
        SwitchFromRead = SwitchToRead = 0;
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

TEST_F(DuelRoundsTest, ASwitchedOutSliceIsTimedAgainAndOneThatStaysSoDropsItsRound)
{
    const struct {
        const char* What;
        int From, To;  // reads of the switch count, two a slice
        int Retimed;
        bool Dropped;
    } cases[] = {
        {"undisturbed", 0, 0, 0, false},
        {"the third slice switched out once", 5, 6, 1, false},
        {"the first slice switched out every time", 0, 8, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        DuelRoundTimer timer(DuelMethod::Interleaved, Slices({&OneTickPerCall, &TwoTicksPerCall}), TickClock);
        SwitchFromRead = c.From;
        SwitchToRead = c.To;
        SwitchReads = 0;
        uint32_t state = 1;
        const DuelRound disturbed = timer.TimeRound(state);
        EXPECT_EQ(disturbed.RetimedSlices, c.Retimed);
        EXPECT_EQ(disturbed.Dropped, c.Dropped);
        // The pairs still hold the last timing of each slice.
        EXPECT_EQ(disturbed.Pairs[0][0].Candidate, 2 * disturbed.Pairs[0][0].Baseline);
        const DuelRound next = timer.TimeRound(state);
        EXPECT_FALSE(next.Dropped);
        EXPECT_EQ(next.RetimedSlices, 0);
    }
}

TEST_F(DuelRoundsTest, ASliceTimedInPiecesAddsUpToTheWholePassAndAPieceSwitchedOutIsTimedAgainAlone)
{
    const std::vector<uint32_t> usable = UsableProcessors();
    DuelSlices inPieces = Slices({&OneTickPerCall, &ThreeTicksPerCall});
    // Up to one outer entry a piece (Benchmark3 has 79).
    inPieces.Pieces = {3, 7, 79};
    for (const DuelMethod method : {DuelMethod::Interleaved, DuelMethod::Duet}) {
        if (method == DuelMethod::Duet && usable.size() < 2)
            continue;
        SCOPED_TRACE(static_cast<int>(method));
        DuelRoundTimer whole(method, Slices({&OneTickPerCall, &ThreeTicksPerCall}), TickClock, usable.front());
        DuelRoundTimer pieces(method, inPieces, TickClock, usable.front());
        uint32_t wholeState = 1;
        uint32_t piecesState = 1;
        const DuelRound wholeRound = whole.TimeRound(wholeState);
        const DuelRound piecesRound = pieces.TimeRound(piecesState);
        EXPECT_FALSE(piecesRound.Dropped);
        for (std::size_t sub = 0; sub < SubBenchmarksPerBenchmark; ++sub) {
            EXPECT_EQ(piecesRound.Pairs[0][sub].Baseline, wholeRound.Pairs[0][sub].Baseline);
            EXPECT_EQ(piecesRound.Pairs[0][sub].Candidate, wholeRound.Pairs[0][sub].Candidate);
        }
        // The pieces draw the round's order as a whole slice does.
        EXPECT_EQ(piecesState, wholeState);
    }

    // The end of the first piece is switched out: that piece alone is
    // timed again, and the round still holds the whole pass.
    DuelRoundTimer whole(DuelMethod::Interleaved, Slices({&OneTickPerCall, &ThreeTicksPerCall}), TickClock);
    DuelRoundTimer pieces(DuelMethod::Interleaved, inPieces, TickClock);
    uint32_t state = 1;
    const DuelRound wholeRound = whole.TimeRound(state);
    SwitchFromRead = 1;
    SwitchToRead = 2;
    SwitchReads = 0;
    state = 1;
    const DuelRound disturbed = pieces.TimeRound(state);
    EXPECT_EQ(disturbed.RetimedSlices, 1);
    EXPECT_FALSE(disturbed.Dropped);
    EXPECT_EQ(disturbed.Pairs[0][0].Baseline, wholeRound.Pairs[0][0].Baseline);
    EXPECT_EQ(disturbed.Pairs[0][0].Candidate, wholeRound.Pairs[0][0].Candidate);
}

TEST_F(DuelRoundsTest, AFaultingCandidateEndsTheRoundWithAnError)
{
    // A read from the unmapped first page, as a broken candidate would make;
    // not a null pointer, which the undefined-behaviour checker would stop.
    const auto faulting = [](const char* str1, const char*, std::size_t) -> int32_t {
        return *reinterpret_cast<const volatile char*>((reinterpret_cast<uintptr_t>(str1) & 0xF) | 0x10);
    };
    DuelRoundTimer timer(DuelMethod::Interleaved, Slices({&OneTickPerCall, +faulting}), TickClock);
    uint32_t state = 1;
    EXPECT_THROW(timer.TimeRound(state), Exception);
}

TEST_F(DuelRoundsTest, ADuelOfOneIsRefused)
{
    EXPECT_THROW(DuelRoundTimer(DuelMethod::Interleaved, Slices({&OneTickPerCall}), TickClock), Exception);
}
