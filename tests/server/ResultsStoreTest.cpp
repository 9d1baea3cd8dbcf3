#include "StoreBackends.h"

#include "platform/FileDigest.h"
#include "server/StoreMigrations.h"

#include <gtest/gtest.h>

namespace {

StoredRun SampleRun(const std::string& key)
{
    StoredRun run;
    run.Key = key;
    run.RunId = key;
    run.Machine = {"5d1c", "Yonah", "Intel Core Duo", "Intel Core Duo, 1833 MHz", "Debian 12 (Linux.6.1.0) #1",
                   "Yonah"};
    run.Date = "2026-12-25T10:00:00+00:00";
    run.Version = "0.2.0";
    run.Build = "x86-64";
    run.Compiler = "GCC-12.2.0";
    run.CompilerSettings = "O+A-S-";
    run.Quick = false;
    run.Source = "json";
    StoredLine timed{1, "StrLComp_RTL_a", "built-in", "0", "Timed", {100, 200, 300}, 600, "", {}};
    for (int sub = 1; sub <= 3; ++sub)
        for (int repetition = 0; repetition < 5; ++repetition)
            timed.TimedRuns.push_back({sub, repetition, 1000.5 + repetition, repetition == 2, repetition == 4,
                                       repetition == 4 ? "migrated from processor 1 to 3" : ""});
    // Texts that would break a statement built from strings.
    StoredLine failed{2, "O'Brien\"; DROP TABLE runs; --", "loaded", "8", "Failed", {}, std::nullopt,
                      "SIGSEGV at 0x1000 in Benchmark2", {}};
    run.Lines = {timed, failed};
    run.Standings = {{"StrLComp_XQZ_a", "StrLComp_RTL_a", "Total", 0.8, 0.75, 0.85, 40}};
    run.Counts = {{"StrLComp_RTL_a", "Benchmark1", "instructions", 123.5}};
    return run;
}

template <typename Backend>
class ResultsStoreTest : public testing::Test {
protected:
    Backend Place;
    std::unique_ptr<ResultsStore> Open() { return std::make_unique<ResultsStore>(Place.Connect()); }
    static int64_t Count(ResultsStore& store, const std::string& table)
    {
        return SqlInteger(store.Query("SELECT COUNT(*) FROM " + table).front().front());
    }
};

TYPED_TEST_SUITE(ResultsStoreTest, Backends, BackendNames);

TYPED_TEST(ResultsStoreTest, StoresARunOnceWithEveryValueAsGiven)
{
    auto store = this->Open();
    const StoredRun run = SampleRun("2f0c5bd2-0000-4000-8000-000000000001");
    EXPECT_TRUE(store->StoreRun(run));
    EXPECT_FALSE(store->StoreRun(run));
    EXPECT_TRUE(store->HasRun(run.Key));
    EXPECT_EQ(this->Count(*store, "runs"), 1);
    EXPECT_EQ(this->Count(*store, "machines"), 1);
    EXPECT_EQ(this->Count(*store, "lines"), 2);
    EXPECT_EQ(this->Count(*store, "timed_runs"), 15);
    EXPECT_EQ(this->Count(*store, "duel_standings"), 1);
    EXPECT_EQ(this->Count(*store, "counts"), 1);

    const auto lines = store->Query("SELECT candidate, origin, digit, verdict, time1, time2, time3, total, failure "
                                    "FROM lines WHERE run_key = $1 ORDER BY line_number",
                                    {run.Key});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (SqlRow{"StrLComp_RTL_a", "built-in", "0", "Timed", int64_t{100}, int64_t{200},
                                int64_t{300}, int64_t{600}, ""}));
    EXPECT_EQ(lines[1], (SqlRow{run.Lines[1].Candidate, "loaded", "8", "Failed", {}, {}, {}, {},
                                "SIGSEGV at 0x1000 in Benchmark2"}));

    // Parameters of every type, in any order; numbers come back as numbers.
    const auto runs = store->Query("SELECT nanoseconds, kept, disturbance FROM timed_runs WHERE run_key = $2 AND "
                                   "sub_benchmark = $1 AND nanoseconds > $3 AND disturbed = 1",
                                   {int64_t{3}, run.Key, 1000.25});
    EXPECT_EQ(runs, (std::vector<SqlRow>{{1004.5, int64_t{0}, "migrated from processor 1 to 3"}}));
    const auto machine = store->Query("SELECT machines.machine_id, tag, cpu, os, target_class, kind, quick, run_id "
                                      "FROM runs JOIN machines ON machines.machine_key = runs.machine_key");
    EXPECT_EQ(machine, (std::vector<SqlRow>{{"5d1c", "Yonah", "Intel Core Duo", run.Machine.Os, "Yonah",
                                              "benchmark", int64_t{0}, run.Key}}));
    EXPECT_EQ(store->Query("SELECT ratio, low, high, rounds FROM duel_standings"),
              (std::vector<SqlRow>{{0.8, 0.75, 0.85, int64_t{40}}}));
}

TYPED_TEST(ResultsStoreTest, LinesAndTimedRunsBeyondOneStatementsWorthAllArrive)
{
    auto store = this->Open();
    StoredRun run = SampleRun("a-long-run");
    run.Lines.resize(1);
    run.Lines[0].TimedRuns.clear();
    for (int repetition = 0; repetition < 150; ++repetition)
        for (int sub = 1; sub <= 3; ++sub)
            run.Lines[0].TimedRuns.push_back({sub, repetition, 1.0 * repetition, false, false, ""});
    for (int number = 2; number <= 401; ++number)
        run.Lines.push_back({number, std::to_string(number) + "c", "built-in", "0", "Passed", {}, {}, "", {}});
    ASSERT_TRUE(store->StoreRun(run));
    EXPECT_EQ(this->Count(*store, "lines"), 401);
    EXPECT_EQ(this->Count(*store, "timed_runs"), 450);
    EXPECT_EQ(store->Query("SELECT candidate FROM lines WHERE line_number = $1", {int64_t{401}}),
              (std::vector<SqlRow>{{"401c"}}));
    EXPECT_EQ(store->Query("SELECT SUM(nanoseconds) FROM timed_runs"), (std::vector<SqlRow>{{3.0 * 149 * 150 / 2}}));
}

TYPED_TEST(ResultsStoreTest, ARunThatCannotBeStoredLeavesNothing)
{
    auto store = this->Open();
    StoredRun run = SampleRun("run-with-a-repeated-line");
    run.Lines[1].Number = run.Lines[0].Number;
    EXPECT_THROW(store->StoreRun(run), SqlError);
    for (const char* table : {"machines", "runs", "lines", "timed_runs", "duel_standings", "counts"})
        EXPECT_EQ(this->Count(*store, table), 0) << table;
    // The store goes on: the sound run is stored after the refused one.
    EXPECT_TRUE(store->StoreRun(SampleRun("a-sound-run")));
}

TYPED_TEST(ResultsStoreTest, MigratesOnceAndKeepsDataWhenOpenedAgain)
{
    const int latest = StoreMigrations().back().Version;
    {
        auto store = this->Open();
        EXPECT_EQ(store->SchemaVersion(), latest);
        store->StoreRun(SampleRun("kept"));
    }
    auto again = this->Open();
    EXPECT_EQ(again->SchemaVersion(), latest);
    EXPECT_TRUE(again->HasRun("kept"));
    EXPECT_EQ(this->Count(*again, "schema_version"), 1);

    again->Query("UPDATE schema_version SET version = $1", {int64_t{latest + 1}});
    again.reset();
    try {
        this->Open();
        ADD_FAILURE() << "a store of a newer schema was opened";
    } catch (const SqlError& error) {
        EXPECT_NE(std::string(error.what()).find("newer than this server knows"), std::string::npos) << error.what();
    }
}

TYPED_TEST(ResultsStoreTest, KeepsOnlyTheHashOfATokenAndFindsItByItsText)
{
    auto store = this->Open();
    const std::string token = NewToken();
    EXPECT_EQ(token.size(), 64u);
    EXPECT_NE(token, NewToken());
    EXPECT_TRUE(store->AddToken("lab", token, 120));
    EXPECT_TRUE(store->AddToken("laptop", NewToken(), std::nullopt));
    EXPECT_FALSE(store->AddToken("lab", NewToken(), 5));

    const auto found = store->VerifyToken(token);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Name, "lab");
    EXPECT_EQ(found->RatePerMinute, 120);
    EXPECT_FALSE(store->VerifyToken(token.substr(1)));
    EXPECT_FALSE(store->VerifyToken(""));
    EXPECT_EQ(store->Query("SELECT token_hash FROM tokens WHERE name = $1", {std::string("lab")}),
              (std::vector<SqlRow>{{Sha256Hex(token)}}));
    EXPECT_EQ(this->Count(*store, "tokens"), 2);
    const auto laptop = store->Query("SELECT rate_per_minute FROM tokens WHERE name = $1", {std::string("laptop")});
    EXPECT_EQ(laptop, (std::vector<SqlRow>{{std::monostate{}}}));
}

TEST(OpenResultsStore, RefusesAPasswordInThePostgresUriBeforeConnecting)
{
    for (const char* uri : {"postgresql://bench:secret@db.invalid/results",
                            "postgres://db.invalid/results?password=secret",
                            "postgresql:///results?host=/nowhere&password=secret"}) {
        try {
            OpenResultsStore(uri);
            ADD_FAILURE() << uri;
        } catch (const SqlError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("holds a password"), std::string::npos) << message;
            EXPECT_NE(message.find("~/.pgpass"), std::string::npos) << message;
            EXPECT_EQ(message.find("secret"), std::string::npos) << message;
        }
    }
    EXPECT_FALSE(ConnectionTextHoldsPassword("postgresql://bench@db.invalid/results"));
}

TEST(OpenResultsStore, OpensAnSqliteFileByItsPath)
{
    SqliteBackend place;
    OpenResultsStore(place.Location())->StoreRun(SampleRun("in-a-file"));
    EXPECT_TRUE(OpenResultsStore(place.Location())->HasRun("in-a-file"));
    EXPECT_STREQ(OpenResultsStore(place.Location())->Dialect(), "sqlite");
}

}  // namespace

namespace {

TEST(PostgresDatabaseTest, ALostConnectionCostsOneStatement)
{
    PostgresBackend place;
    ResultsStore store(place.Connect());
    const SqlValue pid = store.Query("SELECT pg_backend_pid()").front().front();
    PostgresDatabase(place.Location()).Query("SELECT pg_terminate_backend($1::integer)", {pid});
    EXPECT_THROW(store.Query("SELECT 1"), SqlError);
    EXPECT_TRUE(store.StoreRun(SampleRun("after-the-loss")));
    EXPECT_TRUE(store.HasRun("after-the-loss"));
}

}  // namespace
