/*
 * Checks the queries behind the result pages against one small set of runs, on every database
 * backend. The fixture stores the runs before each test; a test then names a query, passes its
 * filters and compares the rows, column by column, with figures that can be worked out by hand.
 * All tests share those runs, so a run added to the sample changes the medians, counts and dates
 * expected in several of them. The last test also stores a run between two reads, to show that an
 * earlier answer is not given again.
 */
#include "StoreBackends.h"

#include "server/PageQueries.h"
#include "server/PageReads.h"

#include <gtest/gtest.h>

namespace {

// Splits the total into three times that add up to it exactly, with the remainder of the division
// in the third: 500 becomes 166, 166 and 168.
StoredLine Timed(int number, const std::string& candidate, int64_t total)
{
    return {number, candidate, "built-in", "0", "Timed", {total / 3, total / 3, total - 2 * (total / 3)}, total, "", {}};
}

// Fills a run with what the queries read; whatever isn't a parameter is the same in every run. The
// key doubles as the run id, and a machine given as m1 is found in the pages as id:m1.
StoredRun Run(const std::string& key, const std::string& machine, const std::string& cpu, const std::string& date,
              const std::string& version, StoredRunKind kind, std::vector<StoredLine> lines)
{
    StoredRun run;
    run.Key = key;
    run.RunId = key;
    // The class depends on the processor alone, and any other than AMD EPYC becomes Yonah. It
    // fills two of the machine's fields, so these tests can't tell those two apart.
    const std::string targetClass = cpu == "AMD EPYC" ? "Zen2" : "Yonah";
    run.Machine = {machine, targetClass, cpu, cpu + ", 1833 MHz", "Debian 12", targetClass};
    run.Date = date;
    run.Version = version;
    run.Build = "x86-64";
    run.Compiler = "GCC-12.2.0";
    run.CompilerSettings = "O+A-S-";
    run.Kind = kind;
    run.Source = "json";
    run.Lines = std::move(lines);
    return run;
}

// Three machines, two of them with the same processor; benchmark runs of
// two versions, a failed line, a validation and a duel, which no total
// comes from.
void StoreSampleRuns(ResultsStore& store)
{
    // A's totals are 600, 700 and 800 on the two Core Duo machines and 500 on the third. The
    // expected medians rest on these figures.
    const auto benchmark = StoredRunKind::Benchmark;
    store.StoreRun(Run("r1", "m1", "Intel Core Duo", "2026-12-01T10:00:00+00:00", "0.2.0", benchmark,
                       {Timed(1, "A", 600), Timed(2, "B", 900)}));
    // A failed line has no total. It must count among the lines of its run but stay out of the
    // rankings and results.
    StoredLine failed{3, "C", "loaded", "8", "Failed", {}, std::nullopt, "SIGSEGV", {}};
    store.StoreRun(Run("r2", "m1", "Intel Core Duo", "2026-12-02T10:00:00+00:00", "0.2.0", benchmark,
                       {Timed(1, "A", 700), Timed(2, "B", 1000), failed}));
    store.StoreRun(Run("r3", "m2", "Intel Core Duo", "2026-12-03T10:00:00+00:00", "0.1.9", benchmark,
                       {Timed(1, "A", 800)}));
    // The total of 0 for Z is there for the spread, which divides by the median.
    store.StoreRun(Run("r4", "m3", "AMD EPYC", "2026-12-04T10:00:00+00:00", "0.2.0", benchmark,
                       {Timed(1, "A", 500), Timed(2, "Z", 0)}));
    store.StoreRun(Run("r5", "m1", "Intel Core Duo", "2026-12-05T10:00:00+00:00", "0.2.0", StoredRunKind::Validation,
                       {{1, "A", "built-in", "0", "Passed", {}, std::nullopt, "", {}}}));
    StoredRun duel = Run("r6", "m1", "Intel Core Duo", "2026-12-06T10:00:00+00:00", "0.2.0", StoredRunKind::Duel, {});
    // Two standings for the same pair, of which the duels page is expected to show only the one
    // named Total.
    duel.Standings = {{"B", "A", "Benchmark1", 0.7, 0.6, 0.8, 30}, {"B", "A", "Total", 0.75, 0.7, 0.8, 30}};
    store.StoreRun(duel);
}

template <typename Backend>
class PageReadsTest : public testing::Test {
protected:
    // The order of these three matters: Store connects to Place, and Reads is built from the
    // store, so each must exist before the next and outlast it.
    Backend Place;
    std::unique_ptr<ResultsStore> Store = std::make_unique<ResultsStore>(Place.Connect());
    PageReads Reads{*Store};

    void SetUp() override { StoreSampleRuns(*Store); }

    // Looks a query up by name and runs it. An unknown name fails the test and gives no rows.
    std::vector<SqlRow> Read(const std::string& name, const PageParameters& parameters = {})
    {
        const PageQuery* query = FindPageQuery(name);
        // Not an ASSERT, which can't be used in a function that returns a value; the test for null
        // below keeps the pointer from being followed.
        EXPECT_NE(query, nullptr) << name;
        return query ? Reads.Read(*query, parameters) : std::vector<SqlRow>{};
    }
};

TYPED_TEST_SUITE(PageReadsTest, Backends, BackendNames);



// Each row gives the number of machines, the number of totals, their median, minimum and maximum,
// and the spread in percent of the median. For A that is 100 * (800 - 600) / 700, about 28.6. B
// has two totals, so its median is their mean, 950. Within a class the smaller median comes first,
// which puts Z before A. C never appears, since it only failed.
TYPED_TEST(PageReadsTest, RanksCandidatesPerTargetClassAndProcessorByTheMedianOfTheirTotals)
{
    // A on the two Core Duo machines: 600, 700, 800; B: 900, 1000; Z's
    // totals are 0, which has no spread.
    EXPECT_EQ(this->Read("ranking"),
              (std::vector<SqlRow>{
                  {"Yonah", "Intel Core Duo", "A", int64_t{2}, int64_t{3}, 700.0, int64_t{600}, int64_t{800},
                   100.0 * 200 / 700},
                  {"Yonah", "Intel Core Duo", "B", int64_t{1}, int64_t{2}, 950.0, int64_t{900}, int64_t{1000},
                   100.0 * 100 / 950},
                  {"Zen2", "AMD EPYC", "Z", int64_t{1}, int64_t{1}, 0.0, int64_t{0}, int64_t{0}, std::monostate{}},
                  {"Zen2", "AMD EPYC", "A", int64_t{1}, int64_t{1}, 500.0, int64_t{500}, int64_t{500}, 0.0},
              }));
    // The version leaves only run r3, and a single total has a spread of 0, not null.
    const auto filtered = this->Read("ranking", {{"version", "0.1.9"}, {"build", "x86-64"}, {"kind", "benchmark"}});
    EXPECT_EQ(filtered, (std::vector<SqlRow>{{"Yonah", "Intel Core Duo", "A", int64_t{1}, int64_t{1}, 800.0,
                                              int64_t{800}, int64_t{800}, 0.0}}));
    // A validation has no totals, so there is nothing to rank.
    EXPECT_TRUE(this->Read("ranking", {{"kind", "validation"}}).empty());
}

TYPED_TEST(PageReadsTest, ShowsACandidateOnEveryMachineAndTwoMachinesSideBySide)
{
    // The version drops m2, whose only run is of 0.1.9, and leaves one row each for m3 and m1.
    const auto candidate = this->Read("candidate", {{"candidate", "A"}, {"version", "0.2.0"}});
    ASSERT_EQ(candidate.size(), 2u);
    EXPECT_EQ(candidate[0], (SqlRow{"id:m3", "Zen2", "AMD EPYC", "Zen2", int64_t{1}, int64_t{1}, 500.0, int64_t{500},
                                   int64_t{500}, 0.0}));
    EXPECT_EQ(candidate[1][0], SqlValue("id:m1"));
    // The median of 600 and 700, A's totals on m1.
    EXPECT_EQ(candidate[1][6], SqlValue(650.0));

    // Each machine gives median, minimum, maximum and count, and the last column is b's median
    // divided by a's: 800 / 650, about 1.23. B never ran on m2, so its row stays, with nulls, a
    // count of 0 and no ratio.
    EXPECT_EQ(this->Read("compare", {{"a", "id:m1"}, {"b", "id:m2"}}),
              (std::vector<SqlRow>{
                  {"A", 650.0, int64_t{600}, int64_t{700}, int64_t{2}, 800.0, int64_t{800}, int64_t{800}, int64_t{1},
                   800.0 / 650.0},
                  {"B", 950.0, int64_t{900}, int64_t{1000}, int64_t{2}, {}, {}, {}, int64_t{0}, {}},
              }));
}

TYPED_TEST(PageReadsTest, ListsMachinesTheirRunsTheirResultsAndTheFilterChoices)
{
    const auto machines = this->Read("machines");
    ASSERT_EQ(machines.size(), 3u);
    // Runs of every kind count here: two benchmarks, a validation and a duel. The date is that of
    // the latest, the duel.
    EXPECT_EQ(machines[0], (SqlRow{"id:m1", "Yonah", "Intel Core Duo", "Debian 12", "Yonah", int64_t{4},
                                  "2026-12-06T10:00:00+00:00"}));
    EXPECT_EQ(this->Read("machine", {{"machine", "id:m3"}}),
              (std::vector<SqlRow>{{"id:m3", "Zen2", "AMD EPYC", "AMD EPYC, 1833 MHz", "Debian 12", "Zen2", "m3"}}));
    EXPECT_TRUE(this->Read("machine", {{"machine", "id:nobody"}}).empty());

    const auto runs = this->Read("machine-runs", {{"machine", "id:m1"}});
    ASSERT_EQ(runs.size(), 4u);
    // The 3 lines of r2 include the failed one.
    EXPECT_EQ(runs[1], (SqlRow{"r2", "2026-12-02T10:00:00+00:00", "benchmark", "0.2.0", "x86-64", "GCC-12.2.0",
                              "O+A-S-", int64_t{3}, "r2", "json"}));
    EXPECT_EQ(runs[3][2], SqlValue("duel"));

    // The failed line of C is missing here, as it has no total to show.
    EXPECT_EQ(this->Read("machine-results", {{"machine", "id:m1"}, {"kind", "benchmark"}}),
              (std::vector<SqlRow>{{"2026-12-01T10:00:00+00:00", "r1", "A", "0", int64_t{600}},
                                   {"2026-12-01T10:00:00+00:00", "r1", "B", "0", int64_t{900}},
                                   {"2026-12-02T10:00:00+00:00", "r2", "A", "0", int64_t{700}},
                                   {"2026-12-02T10:00:00+00:00", "r2", "B", "0", int64_t{1000}}}));

    // Each value is listed once, sorted by filter and then by value, and only values that occur in
    // a stored run are offered.
    EXPECT_EQ(this->Read("filters"),
              (std::vector<SqlRow>{{"build", "x86-64"},
                                   {"kind", "benchmark"},
                                   {"kind", "duel"},
                                   {"kind", "validation"},
                                   {"version", "0.1.9"},
                                   {"version", "0.2.0"}}));
}

TYPED_TEST(PageReadsTest, GivesEachDuelsTotalStandingsAndFollowsNewRuns)
{
    // The page gives the baseline A before the candidate B, the other way round from the stored
    // standing.
    const SqlRow standing{"r6", "2026-12-06T10:00:00+00:00", "id:m1", "A", "B", 0.75, 0.7, 0.8, int64_t{30}};
    EXPECT_EQ(this->Read("duels"), (std::vector<SqlRow>{standing}));
    EXPECT_TRUE(this->Read("duels", {{"machine", "id:m2"}}).empty());

    // An answer kept from before is not given once a run has come in.
    EXPECT_EQ(this->Read("ranking", {{"version", "0.1.9"}}).at(0)[5], SqlValue(800.0));
    // The read just above is needed, since without it there would be no earlier answer to go
    // stale. The new run adds 1000 to the 800 of r3.
    this->Store->StoreRun(Run("r7", "m2", "Intel Core Duo", "2026-12-07T10:00:00+00:00", "0.1.9",
                              StoredRunKind::Benchmark, {Timed(1, "A", 1000)}));
    const auto ranking = this->Read("ranking", {{"version", "0.1.9"}});
    ASSERT_EQ(ranking.size(), 1u);
    EXPECT_EQ(ranking[0][4], SqlValue(int64_t{2}));
    // The mean of 800 and 1000; the old answer would still say 800.
    EXPECT_EQ(ranking[0][5], SqlValue(900.0));
}

}  // namespace
