// A duel's record from recorded rounds: dropped rounds counted and left
// out, the total weighed in the benchmark's units, and the verdict lines.
#include "platform/TStrings.h"
#include "results/DuelRecord.h"
#include "results/DuelWriters.h"

#include <gtest/gtest.h>

namespace {

DuelRound Round(std::array<DuelPair, SubBenchmarksPerBenchmark> pairs, bool dropped = false)
{
    DuelRound round;
    round.Pairs = {pairs};
    round.Dropped = dropped;
    return round;
}

DuelRecord RecordedDuel()
{
    DuelRecord record;
    record.Candidates = {"Base", "Quick"};
    record.Processors = {3};
    // Benchmark2's ticks weigh ten times as much in the total.
    record.UnitsPerCount = {1.0, 10.0, 1.0};
    for (int round = 0; round < 40; ++round) {
        // Quick is twice as fast in Benchmark1, as fast in Benchmark2, and
        // 4 % faster in Benchmark3, with a little even noise.
        const int64_t wobble = round % 5 - 2;
        record.Rounds.push_back(Round({{{2000 + wobble, 1000}, {500, 500 + wobble}, {1040, 1000 + wobble}}}));
    }
    // A switched-out round far off: counted, never used.
    record.Rounds.push_back(Round({{{90000, 1000}, {500, 500}, {1040, 1000}}}, true));
    EstimateStandings(record);
    return record;
}

}  // namespace

TEST(DuelRecord, DroppedRoundsAreCountedAndLeftOut)
{
    const DuelRecord record = RecordedDuel();
    EXPECT_EQ(record.KeptRounds(), 40u);
    EXPECT_EQ(record.DroppedRounds(), 1u);
    ASSERT_EQ(record.Standings.size(), 1u);
    const DuelStanding& quick = record.Standings[0];
    EXPECT_NEAR(quick.Parts[0].Estimate, 2.0, 0.002);
    EXPECT_TRUE(quick.Parts[1].HoldsOne());
    EXPECT_NEAR(quick.Parts[2].Estimate, 1.04, 0.002);
    // (2000 + 5000 + 1040) / (1000 + 5000 + 1000)
    EXPECT_NEAR(quick.Total.Estimate, 8040.0 / 7000.0, 0.002);
    EXPECT_EQ(quick.Total.Rounds, 40u);
}

TEST(DuelRecord, VerdictAndSummaryLines)
{
    const DuelRecord record = RecordedDuel();
    const std::string verdict = DuelVerdictLine(record, record.Standings[0]);
    EXPECT_EQ(verdict.rfind("Quick is 1.149× as fast as Base in total (1.1", 0), 0u) << verdict;
    EXPECT_NE(verdict.find("; Benchmark1 2.000× (1.99"), std::string::npos) << verdict;
    EXPECT_NE(verdict.find("; Benchmark2 no difference measurable (±0."), std::string::npos) << verdict;
    EXPECT_NE(verdict.find("; Benchmark3 1.040× (1.0"), std::string::npos) << verdict;
    EXPECT_EQ(DuelSummaryLine(record).rfind("Duel, interleaved on processor 3: 41 rounds in ", 0), 0u)
        << DuelSummaryLine(record);
    EXPECT_NE(DuelSummaryLine(record).find("1 dropped and 0 slices timed again (switched out)"), std::string::npos);
}

TEST(DuelRecord, CsvHasOneRowPerCandidateAndSubBenchmark)
{
    TStringList lines;
    const std::string text = DuelCsvText(RecordedDuel());
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.Add(text.substr(start, end - start));
    ASSERT_EQ(lines.Count(), 5);
    EXPECT_EQ(lines.Get(0), "candidate,baseline,sub_benchmark,ratio,low,high,half_width_percent,no_difference,"
                        "rounds_kept,rounds_dropped,method");
    EXPECT_EQ(lines.Get(1).rfind("Quick,Base,Benchmark1,2.000000,", 0), 0u) << lines.Get(1);
    EXPECT_NE(lines.Get(2).find(",true,40,1,interleaved"), std::string::npos) << lines.Get(2);
    EXPECT_EQ(lines.Get(4).rfind("Quick,Base,Total,", 0), 0u) << lines.Get(4);
}
