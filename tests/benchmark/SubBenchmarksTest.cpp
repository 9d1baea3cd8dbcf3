/*
 * Tests the timing of the three sub-benchmarks and the scaling of their results, with the
 * candidate and the counter replaced by scripted functions. The recording candidate notes its
 * arguments and numbers its calls, and the scripted counter notes that number at every read, so
 * together they show which calls fall between which reads. The fixture resets this shared state
 * before each of its tests, and a test that measures several workloads resets again what it
 * compares. Other tests cover counter failures, rounding, a candidate that faults and empty string
 * tables.
 */
#include "TestCounter.h"

#include "benchmark/BenchStrings.h"
#include "benchmark/SubBenchmarks.h"
#include "candidates/RandomSource.h"
#include "candidates/StrLCompFunction.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// The pointers are kept, not the text, so a test can tell that a table entry itself was passed and
// not an equal copy.
struct Call {
    const char* Str1;
    const char* Str2;
    uint32_t MaxLen;
};

std::vector<Call> Calls;
// Kept apart from the size of Calls because the scripted counter reads it through a pointer to a
// plain number.
std::size_t CallCount = 0;

// Records every call; its result is the call's number, counted from 1, so
// that the result holders show which calls fed them.
int32_t CallRecordingCandidate(const char* str1, const char* str2, std::size_t maxLen)
{
    Calls.push_back({str1, str2, static_cast<uint32_t>(maxLen)});
    return static_cast<int32_t>(++CallCount);
}

// The low four bits of the argument are kept and 0x10 is set, so the address lies between 16 and
// 31, inside the first page yet not null. Volatile keeps the compiler from dropping the read.
int32_t UnmappedReadCandidate(const char* str1, const char*, std::size_t)
{
    // A read from the unmapped first page, as a broken candidate would make.
    return *reinterpret_cast<const volatile char*>((reinterpret_cast<uintptr_t>(str1) & 0xF) | 0x10);
}

// The workloads as the benchmark is meant to run them, written out here.
struct Workload {
    SubBenchmarkId Id;
    const TBenchStrings* Table;
    // Both ends are inclusive: 1 to 78 means 78 strings.
    int OuterFirst, OuterLast, InnerFirst, InnerLast;
    std::vector<uint32_t> MaxLengths;
};

const Workload Workloads[] = {
    {SubBenchmarkId::Benchmark1, &BenchStrings1, 1, 79, 1, 78, {1, 10, 100}},
    {SubBenchmarkId::Benchmark2, &BenchStrings2, 0, 99, 0, 99, {1, 10, 50, 100, 500}},
    {SubBenchmarkId::Benchmark3, &BenchStrings3, 1, 79, 1, 79, {1, 10, 100}},
};

// Outer strings times inner strings times lengths, doubled for the two argument orders. The
// workloads give 79 * 78 * 2 * 3 = 36,972, 100 * 100 * 2 * 5 = 100,000 and 79 * 79 * 2 * 3 =
// 37,446 calls.
std::size_t CallsPerRepetition(const Workload& workload)
{
    return static_cast<std::size_t>(workload.OuterLast - workload.OuterFirst + 1) *
           static_cast<std::size_t>(workload.InnerLast - workload.InnerFirst + 1) * 2 * workload.MaxLengths.size();
}

// The same number goes into both repetition settings, so a test need not know which of them a
// sub-benchmark uses.
BenchmarkSettings TestSettings(int32_t repetitions)
{
    return {ReadTestCounter, repetitions, repetitions};
}

class SubBenchmarks : public ::testing::Test {
protected:
    // The tables are filled anew because one test clears them, and the candidate pointer is set
    // again because another replaces it. An empty counter script hands out 0, 1, 2 and so on, so a
    // run lasts 1 count unless a test lists its own counts.
    void SetUp() override
    {
        FillBenchStrings();
        Calls.clear();
        CallCount = 0;
        TestCounter = {};
        TestCounter.CallCount = &CallCount;
        StrLCompFunction = &CallRecordingCandidate;
    }
};

TEST_F(SubBenchmarks, EachRunMakesItsCallGroupsInOrderAndNothingElseCalls)
{
    constexpr int32_t repetitions = 2;
    for (const Workload& workload : Workloads) {
        SCOPED_TRACE(static_cast<int>(workload.Id) + 1);
        Calls.clear();
        CallCount = 0;
        // Cleared along with the calls because its size also serves as the number of the next
        // read.
        TestCounter.CallsAtRead.clear();
        TimeSubBenchmark(workload.Id, TestSettings(repetitions));

        // Ten counter reads; all calls between a run's two reads, none elsewhere.
        const std::size_t perRun = repetitions * CallsPerRepetition(workload);
        ASSERT_EQ(TestCounter.CallsAtRead.size(), 2u * TimedRunsPerSubBenchmark);
        for (int run = 0; run < TimedRunsPerSubBenchmark; ++run) {
            // For the first workload perRun is 2 * 36,972 = 73,944. Run 0 is read at 0 and 73,944
            // calls and run 1 starts at 73,944 again, which proves that nothing is called between
            // the runs.
            EXPECT_EQ(TestCounter.CallsAtRead[2 * run], run * perRun);
            EXPECT_EQ(TestCounter.CallsAtRead[2 * run + 1], (run + 1) * perRun);
        }
        ASSERT_EQ(Calls.size(), TimedRunsPerSubBenchmark * perRun);

        // Each run: every repetition, every (j, k), both argument orders per length.
        std::size_t next = 0;
        const TBenchStrings& table = *workload.Table;
        // One loop over the repetitions of all runs is enough, since the counter reads have
        // already shown where each run begins. The pointers are compared after the measurement, so
        // the table strings must still lie where they were when they were passed.
        for (int rep = 0; rep < TimedRunsPerSubBenchmark * repetitions; ++rep)
            for (int j = workload.OuterFirst; j <= workload.OuterLast; ++j)
                for (int k = workload.InnerFirst; k <= workload.InnerLast; ++k)
                    for (uint32_t maxLen : workload.MaxLengths) {
                        const Call& forward = Calls[next++];
                        const Call& backward = Calls[next++];
                        ASSERT_EQ(forward.Str1, table[j].c_str()) << "j " << j << " k " << k;
                        ASSERT_EQ(forward.Str2, table[k].c_str()) << "j " << j << " k " << k;
                        ASSERT_EQ(forward.MaxLen, maxLen);
                        ASSERT_EQ(backward.Str1, table[k].c_str());
                        ASSERT_EQ(backward.Str2, table[j].c_str());
                        ASSERT_EQ(backward.MaxLen, maxLen);
                    }
    }
}

TEST_F(SubBenchmarks, TheResultHoldersTakeTheFirstTwoCallsOfTheLastGroup)
{
    for (const Workload& workload : Workloads) {
        SCOPED_TRACE(static_cast<int>(workload.Id) + 1);
        CallCount = 0;
        const TimedRuns runs = TimeSubBenchmark(workload.Id, TestSettings(1));
        // The last group has two calls per length, and a result is a call number. For the first
        // workload five runs make 5 * 36,972 = 184,860 calls; the last six form the group, and
        // 184,860 - 6 + 1 = 184,855 is its first.
        const int32_t lastGroupStart = static_cast<int32_t>(CallCount - 2 * workload.MaxLengths.size() + 1);
        EXPECT_EQ(runs.FirstResult, lastGroupStart);
        EXPECT_EQ(runs.SecondResult, lastGroupStart + 1);
    }
}

// Zero repetitions still time five empty runs. Other tests rely on this to reach the counter or
// the random generator without any candidate call.
TEST_F(SubBenchmarks, WithoutRepetitionsNothingIsCalledAndTheHoldersStayZero)
{
    for (const Workload& workload : Workloads) {
        const TimedRuns runs = TimeSubBenchmark(workload.Id, TestSettings(0));
        EXPECT_EQ(runs.FirstResult, 0);
        EXPECT_EQ(runs.SecondResult, 0);
    }
    EXPECT_EQ(CallCount, 0u);
}

TEST_F(SubBenchmarks, OnlyBenchmark2DrawsAndItDraws98Times)
{
    SetRandomState(12345);
    TimeSubBenchmark(SubBenchmarkId::Benchmark1, TestSettings(0));
    TimeSubBenchmark(SubBenchmarkId::Benchmark3, TestSettings(0));
    EXPECT_EQ(RandomState(), 12345u);
    TimeSubBenchmark(SubBenchmarkId::Benchmark2, TestSettings(0));
    // The generator is repeated by hand: multiply, add one and keep 32 bits, which the unsigned
    // type does by wrapping. The first step takes 12,345 to 1,655,067,934. One draw more or less
    // would end in a different state.
    uint32_t expected = 12345u;
    for (int i = 0; i < 98; ++i)
        expected = expected * 134775813u + 1u;
    EXPECT_EQ(RandomState(), expected);
    EXPECT_EQ(BenchStrings2[99].size(), 99u);
}

// Counts lists start and end reads in turn, two per run. FailingRead is counted from 0, and -1
// matches no read. A null Message marks a row that must succeed.
struct CounterCase {
    const char* Name;
    std::vector<int64_t> Counts;
    int FailingRead;
    int64_t KeptCount;        // when it succeeds
    const char* Message;      // when it fails
    std::size_t Reads;        // reads made before it ended
};

constexpr int64_t Max64 = std::numeric_limits<int64_t>::max();
constexpr int64_t Min64 = std::numeric_limits<int64_t>::min();

// The first row's runs last 5, 3, 9, 3 and 7, so 3 is kept. From Max64 to Min64 is one step when
// the difference wraps, so that run lasts 1 against 4 for the others. In the negative row the
// third run goes from 20 to 19, and the measurement ends there after 6 reads, without the
// remaining 4.
const CounterCase CounterCases[] = {
    {"fastest run kept", {0, 5, 10, 13, 20, 29, 30, 33, 40, 47}, -1, 3, nullptr, 10},
    {"zero elapsed accepted", {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, -1, 0, nullptr, 10},
    {"difference wraps, no overflow", {Max64, Min64, 0, 4, 0, 4, 0, 4, 0, 4}, -1, 1, nullptr, 10},
    {"negative elapsed", {0, 5, 10, 15, 20, 19, 30, 35, 40, 45}, -1, 0, "Tick counter wrapped around", 6},
    {"first read fails", {}, 0, 0, "QueryPerformanceCounter failed", 1},
    {"an end read fails", {}, 5, 0, "QueryPerformanceCounter failed", 6},
    {"last read fails", {}, 9, 0, "QueryPerformanceCounter failed", 10},
};

TEST_F(SubBenchmarks, TheCounterDecidesTheKeptCountOrTheFailure)
{
    for (const CounterCase& test : CounterCases) {
        SCOPED_TRACE(test.Name);
        TestCounter.Counts = test.Counts;
        TestCounter.FailingRead = test.FailingRead;
        // Without this the second row would go on at read 10, past the end of its list of counts.
        TestCounter.CallsAtRead.clear();
        if (test.Message) {
            try {
                TimeSubBenchmark(SubBenchmarkId::Benchmark3, TestSettings(0));
                ADD_FAILURE() << "no exception";
            } catch (const Exception& failure) {
                EXPECT_EQ(failure.Message(), test.Message);
            }
        } else {
            // The expected times below are subtracted as unsigned numbers, because Min64 - Max64
            // overflows in signed arithmetic, which is undefined, while the unsigned difference
            // wraps to 1.
            const TimedRuns runs = TimeSubBenchmark(SubBenchmarkId::Benchmark3, TestSettings(0));
            EXPECT_EQ(runs.KeptCount, test.KeptCount);
            // Every run is kept in run order, not only the fastest.
            for (std::size_t run = 0; run < runs.RunTimes.size(); ++run)
                EXPECT_EQ(runs.RunTimes[run],
                          static_cast<int64_t>(static_cast<uint64_t>(test.Counts[2 * run + 1]) -
                                               static_cast<uint64_t>(test.Counts[2 * run])));
        }
        EXPECT_EQ(TestCounter.CallsAtRead.size(), test.Reads);
    }
}

struct ScalingCase {
    SubBenchmarkId Id;
    int64_t KeptCount;
    int64_t Frequency;
    uint32_t Scaled;
};

// The result is the kept count times a factor of the sub-benchmark, divided by the frequency; the
// first three rows show the factors 258, 325 and 255. 5 * 258 / 516 = 2.5 becomes 2 and 7 * 258 /
// 516 = 3.5 becomes 4, so halves go neither always up nor always down. 16,843,009 * 255 is
// 4,294,967,295, the top of the 32-bit range.
const ScalingCase ScalingCases[] = {
    {SubBenchmarkId::Benchmark1, 1000000000, 1000000000, 258},
    {SubBenchmarkId::Benchmark2, 1000000000, 1000000000, 325},
    {SubBenchmarkId::Benchmark3, 1000000000, 1000000000, 255},
    {SubBenchmarkId::Benchmark1, 0, 1000000000, 0},
    {SubBenchmarkId::Benchmark1, 5, 516, 2},                  // 2.5 to even
    {SubBenchmarkId::Benchmark1, 7, 516, 4},                  // 3.5 to even
    {SubBenchmarkId::Benchmark2, 9, 650, 4},                  // 4.5 to even
    {SubBenchmarkId::Benchmark3, 1, 102, 2},                  // 2.5 to even
    {SubBenchmarkId::Benchmark1, 4999999, 516000000, 2},      // just below a half
    {SubBenchmarkId::Benchmark1, 5000001, 516000000, 3},      // just above
    {SubBenchmarkId::Benchmark3, 16843009, 1, 4294967295},    // the largest that fits
};

TEST(ScaleKeptCount, RoundsToNearestWithHalvesToEven)
{
    for (const ScalingCase& test : ScalingCases)
        EXPECT_EQ(ScaleKeptCount(test.Id, test.KeptCount, test.Frequency), test.Scaled)
            << test.KeptCount << " / " << test.Frequency;
}

// One count more than the largest row that fits gives 4,294,967,550, which is too large. A zero
// frequency leaves no usable quotient, even for a zero count, and the negative one leads to -258.
TEST(ScaleKeptCount, AValueNoUnsigned32BitIntegerHoldsFails)
{
    EXPECT_THROW(ScaleKeptCount(SubBenchmarkId::Benchmark3, 16843010, 1), Exception);
    EXPECT_THROW(ScaleKeptCount(SubBenchmarkId::Benchmark1, 1000, 0), Exception);
    EXPECT_THROW(ScaleKeptCount(SubBenchmarkId::Benchmark1, 0, 0), Exception);
    EXPECT_THROW(ScaleKeptCount(SubBenchmarkId::Benchmark1, 1000, -1000), Exception);
}

// The second attempt matters because handling one fault could leave the process unable to catch
// the next. The last measurement shows that a fault leaves nothing behind that stops a normal run.
TEST_F(SubBenchmarks, AFaultingCandidateFailsEveryTimeAndTheNextRunIsSound)
{
    StrLCompFunction = &UnmappedReadCandidate;
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(TimeSubBenchmark(SubBenchmarkId::Benchmark1, TestSettings(1)), EProcessorFault);
    StrLCompFunction = &CallRecordingCandidate;
    EXPECT_NO_THROW(TimeSubBenchmark(SubBenchmarkId::Benchmark1, TestSettings(1)));
}

TEST_F(SubBenchmarks, TablesThatStartUpDidNotFillFailBeforeAnything)
{
    // Saved first because Benchmark2 draws random numbers even without repetitions. An unchanged
    // state shows that the tables are checked before those draws, and the empty read list that
    // they are checked before the timing.
    const uint32_t state = RandomState();
    for (TBenchStrings* table : {&BenchStrings1, &BenchStrings2, &BenchStrings3})
        table->clear();
    for (const Workload& workload : Workloads)
        EXPECT_THROW(TimeSubBenchmark(workload.Id, TestSettings(1)), Exception);
    EXPECT_EQ(RandomState(), state);
    EXPECT_TRUE(TestCounter.CallsAtRead.empty());
}

}  // namespace
