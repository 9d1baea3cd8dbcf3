// A duel's record survives the way from its child process, and a record
// cut short or meant for other candidates is refused.
#include "platform/Exceptions.h"
#include "runner/DuelRecordBytes.h"

#include <gtest/gtest.h>

TEST(DuelRecordBytes, RoundTripAndRefusals)
{
    DuelRecord sent;
    sent.Candidates = {"Base", "One", "Two"};
    sent.Processors = {7, 6};
    sent.SliceRepetitions = {5, 1, 4};
    sent.UnitsPerCount = {1.5, 2.5, 3.5};
    sent.Seconds = 12.25;
    sent.TargetReached = true;
    for (int round = 0; round < 40; ++round) {
        DuelRound timed;
        timed.Dropped = round == 3;
        timed.RetimedSlices = round % 4;
        // Indexed by candidate after the base, then by sub-benchmark; each pair holds the base's
        // time first. Only One's first pair varies between rounds, so Two's ratios are exact: 200
        // / 400 = 0.5 and 300 / 150 = 2.
        timed.Pairs = {{{{200, 100 + round % 3}, {300, 300}, {400, 200}}}, {{{200, 400}, {300, 150}, {400, 400}}}};
        sent.Rounds.push_back(timed);
    }
    const std::string bytes = DuelRecordBytes(sent);

    DuelRecord received;
    // The receiver must know its candidates before it reads: the bytes are checked against them,
    // which is why the shorter list below is refused.
    received.Candidates = sent.Candidates;
    ReadDuelRecordBytes(bytes, received);
    EXPECT_EQ(received.Processors, sent.Processors);
    EXPECT_EQ(received.SliceRepetitions, sent.SliceRepetitions);
    EXPECT_EQ(received.UnitsPerCount, sent.UnitsPerCount);
    EXPECT_EQ(received.Seconds, 12.25);
    EXPECT_TRUE(received.TargetReached);
    EXPECT_EQ(received.DroppedRounds(), 1u);
    EXPECT_EQ(received.RetimedSlices(), sent.RetimedSlices());
    // The sender never estimated its standings, so these were worked out from the received rounds.
    ASSERT_EQ(received.Standings.size(), 2u);
    EXPECT_NEAR(received.Standings[1].Parts[0].Estimate, 0.5, 1e-9);
    EXPECT_NEAR(received.Standings[1].Parts[1].Estimate, 2.0, 1e-9);

    DuelRecord cut;
    cut.Candidates = sent.Candidates;
    // One missing byte at the end is enough for a refusal.
    EXPECT_THROW(ReadDuelRecordBytes(bytes.substr(0, bytes.size() - 1), cut), Exception);
    DuelRecord fewer;
    fewer.Candidates = {"Base", "One"};
    EXPECT_THROW(ReadDuelRecordBytes(bytes, fewer), Exception);
}
