// Reading Callgrind's profile files: what a real one says, and every way
// a file can be damaged that must not pass for a count.
#include "counts/CallgrindProfile.h"
#include "counts/EventCounts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads a recorded profile and short ones written out in the tests, and holds the results against
// fixed numbers. Text becomes a CallgrindProfile with its trigger, caches and summed events,
// CountsOfProfile turns that into EventCounts, and EstimatedCycles weighs those. Damage comes back
// as an EProfileError, whose message is searched for the profile's name and the reason.
const std::string Profiles = PROFILES_FOLDER;

TEST(CallgrindProfile, ReadsTheSummaryTriggerAndCachesOfARecordedProfile)
{
    const CallgrindProfile profile = ReadCallgrindProfile(Profiles + "/rtl-benchmark1.out");
    EXPECT_EQ(profile.Trigger, "Client Request: pass 4");
    ASSERT_EQ(profile.Caches.size(), 3u);
    EXPECT_EQ(profile.Caches[0], "I1 cache: 32768 B, 64 B, 8-way associative");
    const EventCounts counts = CountsOfProfile(profile);
    // As callgrind_annotate gives the file's program totals.
    EXPECT_EQ(counts.Ir, 1231376u);
    EXPECT_EQ(counts.Dr, 704440u);
    EXPECT_EQ(counts.Dw, 37079u);
    EXPECT_EQ(counts.Bc, 1062636u);
    EXPECT_EQ(counts.Bcm, 40580u);
    EXPECT_EQ(counts.Bi, 36974u);
    EXPECT_EQ(counts.Bim, 1u);
    // The expected sum has no cache term, so it holds because the recorded run adds no misses to
    // it: 1231376 + 10 * 40581 = 1637186.
    EXPECT_EQ(EstimatedCycles(counts), 1231376u + 10 * (40580u + 1u));
}

TEST(CallgrindProfile, EstimateWeighsMispredictionsAndMissesAsDocumented)
{
    EventCounts counts;
    counts.Ir = 1000;
    counts.Bcm = 1, counts.Bim = 2;
    counts.I1mr = 3, counts.D1mr = 4, counts.D1mw = 5;
    counts.ILmr = 6, counts.DLmr = 7, counts.DLmw = 8;
    counts.Dr = counts.Dw = counts.Bc = counts.Bi = 99999;  // no part of the estimate
    // Mispredictions 1 + 2 = 3 and first-level misses 3 + 4 + 5 = 12 weigh ten each, last-level
    // misses 6 + 7 + 8 = 21 a hundred each: 1000 + 30 + 120 + 2100 = 3250.
    EXPECT_EQ(EstimatedCycles(counts), 1000u + 10 * 3 + 10 * 12 + 100 * 21);
}

const char* const Header = "# callgrind format\nversion: 1\npositions: line\nevents: Ir Bc\n";

TEST(CallgrindProfile, SumsCostLinesButNotTheInclusiveCostOfCalls)
{
    // The line after calls= is the cost of the whole call, which f's own line holds again. Ir is
    // 20 + 5 + 400 = 425 and Bc is 1 + 0 + 9 = 10, the cost left out of "+1 5" being zero; adding
    // the call's line too would give 825 and 19. "+1" and "*" are positions relative to the line
    // before.
    const std::string text = std::string(Header) +
                             "fl=(1) a.c\nfn=(1) main\n16 20 1\n+1 5\ncfn=(2) f\ncalls=3 20\n17 400 9\n"
                             "fn=(2)\n* 400 9\ntotals: 425 10\n";
    const CallgrindProfile profile = ParseCallgrindProfile(text, "t");
    EXPECT_EQ(profile.Summary, (std::vector<uint64_t>{425, 10}));
}

TEST(CallgrindProfile, RefusesDamagedProfiles)
{
    // Says is a piece of the expected message, so a row that is refused for another reason still
    // fails. The last number has twenty nines and exceeds the 64-bit limit of
    // 18446744073709551615, so it must be refused and not wrap round.
    const struct {
        const char* Name;
        std::string Text;
        const char* Says;
    } cases[] = {
        {"cut short", std::string(Header) + "fn=main\n16 20 1\n", "no totals line"},
        {"empty", "", "names no events"},
        {"totals that disagree", std::string(Header) + "fn=main\n16 20 1\ntotals: 21 1\n", "not the sum"},
        {"no number", std::string(Header) + "fn=main\n16 2x0 1\ntotals: 20 1\n", "\"2x0\" is no number"},
        {"too many costs", std::string(Header) + "fn=main\n16 20 1 7\ntotals: 20 1\n", "more costs"},
        {"costs before events", "fn=main\n16 20\nevents: Ir\ntotals: 20\n", "before the events"},
        {"a stray line", std::string(Header) + "fn=main\nhello world\ntotals: 0 0\n", "neither a header"},
        {"more after the totals", std::string(Header) + "totals: 0 0\n16 1\n", "after its totals"},
        {"summary below its lines", std::string(Header) + "summary: 10 1\n16 20 1\ntotals: 20 1\n", "more than its summary"},
        {"a call without cost", std::string(Header) + "calls=1 2\ntotals: 0 0\n", "a call has no cost line"},
        {"a number too big", std::string(Header) + "16 99999999999999999999\ntotals: 0 0\n", "is no number"},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.Name);
        try {
            ParseCallgrindProfile(damaged.Text, "p.out");
            ADD_FAILURE() << "read as whole";
        } catch (const EProfileError& error) {
            EXPECT_NE(error.Message().find("p.out"), std::string::npos) << error.Message();
            EXPECT_NE(error.Message().find(damaged.Says), std::string::npos) << error.Message();
        }
    }
}

TEST(CallgrindProfile, MissingFileAndMissingEventsAreErrors)
{
    EXPECT_THROW(ReadCallgrindProfile(Profiles + "/no-such-profile.out"), EProfileError);
    // A profile without the cache and branch simulation lacks their events.
    const CallgrindProfile bare = ParseCallgrindProfile("events: Ir\nfn=main\n16 20\ntotals: 20\n", "bare");
    EXPECT_EQ(bare.Count("Ir"), 20u);
    // Parsing accepts a profile with fewer events; the conversion refuses it, since events taken
    // as zero would make the estimate too low.
    EXPECT_THROW(CountsOfProfile(bare), EProfileError);
}

}  // namespace
