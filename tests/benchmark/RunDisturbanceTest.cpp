/*
 * Tests how a timed run is judged to have been disturbed by the rest of the machine. Snapshots
 * taken before and after a run become readings, the readings become a mask of reasons, and the
 * mask becomes text; the early tests feed recorded or made-up values into these steps and into the
 * parser of processor times. Later tests send scripted snapshots through the real timing loop, and
 * the last one causes real context switches. The scripted functions share a global event list and
 * snapshot number, which must be reset before a measurement starts.
 */
#include "TestCounter.h"

#include "benchmark/BenchStrings.h"
#include "benchmark/DisturbedRuns.h"
#include "benchmark/ProcessorTimes.h"
#include "benchmark/RunDisturbance.h"
#include "benchmark/SubBenchmarks.h"
#include "candidates/CandidateTable.h"
#include "candidates/StrLCompFunction.h"
#include "platform/Exceptions.h"
#include "platform/Processors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A quiet run of 0.5 s: no switch, one processor, 1 of 50 ticks in
// interrupts, the counter at 3 ticks per nanosecond.
RunReadings QuietRun()
{
    // The thread's processor time stays at its default, which leaves the time away unknown, so a
    // switch added to this run counts by itself. The 1 of 50 ticks is 2 %, below the 5 % limit,
    // and 1,500,000,000 ticks over 500,000,000 counts give exactly the reference rate of 3.0 used
    // below.
    RunReadings run;
    run.InvoluntarySwitches = 0;
    run.ProcessorBefore = run.ProcessorAfter = 3;
    run.InterruptTicks = 1;
    run.StealTicks = 0;
    run.ProcessorTicks = 50;
    run.ElapsedCount = 500'000'000;
    run.TimeStampTicks = 1'500'000'000;
    return run;
}

// Change edits a fresh quiet run, so a row states just what differs from it. Reasons is the
// complete expected mask, not a bit that must be present, and Text must match to the character,
// plural and decimals included.
struct JudgeCase {
    const char* Name;
    void (*Change)(RunReadings&);
    uint32_t Reasons;
    const char* Text;
};

// Away time is one minus processor time over elapsed time: 495 of 500 ms leaves 1 %, which excuses
// even nine switches, while 480 of 500 ms leaves 4 %, which marks a single one. For ticks, 2 + 3
// of 100 is 5 % and passes, but 2 + 4 of the quiet run's 50 is 12 %. For the clock, 1,486,500,000
// / 500,000,000 = 2.973 is 0.9 % under 3.0 and accepted; 1,470,000,000 gives 2.94, 2 % under, and
// is marked.
const JudgeCase JudgeCases[] = {
    {"quiet", [](RunReadings&) {}, 0, ""},
    {"one involuntary switch", [](RunReadings& r) { r.InvoluntarySwitches = 1; }, DisturbedBySwitches,
     "1 involuntary context switch"},
    {"switches that kept the thread away 1 % of the run",
     [](RunReadings& r) { r.InvoluntarySwitches = 9, r.ThreadCpuNanoseconds = 495'000'000; }, 0, ""},
    {"a switch that kept the thread away 4 % of the run",
     [](RunReadings& r) { r.InvoluntarySwitches = 1, r.ThreadCpuNanoseconds = 480'000'000; }, DisturbedBySwitches,
     "1 involuntary context switch (away 4.0 % of the run)"},
    {"no switch, though the processor time fell short", [](RunReadings& r) { r.ThreadCpuNanoseconds = 400'000'000; },
     0, ""},
    {"migrated", [](RunReadings& r) { r.ProcessorAfter = 7; }, DisturbedByMigration, "a move from processor 3 to 7"},
    {"interrupts and steal at 5 % exactly",
     [](RunReadings& r) { r.InterruptTicks = 2, r.StealTicks = 3, r.ProcessorTicks = 100; }, 0, ""},
    {"interrupts and steal above 5 %", [](RunReadings& r) { r.InterruptTicks = 2, r.StealTicks = 4; },
     DisturbedByInterruptsOrSteal, "12.0 % of the processor's time in interrupts and steal"},
    {"clock 0.9 % slower", [](RunReadings& r) { r.TimeStampTicks = 1'486'500'000; }, 0, ""},
    {"clock 2 % slower", [](RunReadings& r) { r.TimeStampTicks = 1'470'000'000; }, DisturbedByClockChange,
     "a processor clock 2.0 % slower"},
    {"everything at once",
     [](RunReadings& r) { r.InvoluntarySwitches = 12, r.ProcessorAfter = 0, r.StealTicks = 20,
                          r.TimeStampTicks = 1'800'000'000; },
     DisturbedBySwitches | DisturbedByMigration | DisturbedByInterruptsOrSteal | DisturbedByClockChange,
     "12 involuntary context switches, a move from processor 3 to 0, 42.0 % of the processor's time in "
     "interrupts and steal, a processor clock 20.0 % faster"},
    // What a container or an old kernel leaves unknown decides nothing.
    {"nothing known",
     [](RunReadings& r) { r = RunReadings{}; r.ElapsedCount = 500'000'000; }, 0, ""},
    {"processor after unknown", [](RunReadings& r) { r.ProcessorAfter = -1; }, 0, ""},
    {"no processor ticks in a short run", [](RunReadings& r) { r.InterruptTicks = r.ProcessorTicks = 0; }, 0, ""},
};

TEST(RunDisturbance, TheDecisionOnRecordedReadings)
{
    for (const JudgeCase& test : JudgeCases) {
        SCOPED_TRACE(test.Name);
        RunReadings run = QuietRun();
        test.Change(run);
        // The mask carries no amounts, so the description below needs the same readings and the
        // same reference rate again to work out its percentages.
        const uint32_t reasons = JudgeRun(run, 3.0);
        EXPECT_EQ(reasons, test.Reasons);
        EXPECT_EQ(DescribeDisturbance(reasons, run, 3.0), test.Text);
    }
    // Without a reference rate the clock is not judged.
    RunReadings fast = QuietRun();
    // Twice the ticks make 6 per count, far outside the limit if there were a reference, so a
    // result of 0 can come only from skipping the clock check.
    fast.TimeStampTicks *= 2;
    EXPECT_EQ(JudgeRun(fast, 0.0), 0u);
}

TEST(RunDisturbance, ReadingsAreTheDifferencesOfTwoSnapshots)
{
    // The values are switches, processor, the tick counts (interrupt, steal, total), time stamp
    // counter and thread processor time. The elapsed count is passed separately, here 1,000:
    // 40,990 - 40,000 = 990 ns on the processor leaves 10 of 1,000 away, or 0.01, and 3,000 ticks
    // over 1,000 counts give a rate of 3.0.
    const RunState before{10, 2, {100, 5, 1000}, 7'000, 40'000};
    const RunState after{13, 4, {104, 6, 1050}, 10'000, 40'990};
    const RunReadings run = ReadingsBetween(before, after, 1'000);
    EXPECT_EQ(run.InvoluntarySwitches, 3);
    EXPECT_EQ(run.ThreadCpuNanoseconds, 990);
    EXPECT_DOUBLE_EQ(TimeAwayShare(run), 0.01);
    EXPECT_EQ(run.ProcessorBefore, 2);
    EXPECT_EQ(run.ProcessorAfter, 4);
    EXPECT_EQ(run.InterruptTicks, 4);
    EXPECT_EQ(run.StealTicks, 1);
    EXPECT_EQ(run.ProcessorTicks, 50);
    EXPECT_EQ(run.TimeStampTicks, 3'000u);
    EXPECT_DOUBLE_EQ(ClockRateOf(run), 3.0);

    // A snapshot that could not be read, or a counter that went back,
    // leaves the difference unknown rather than wrong.
    const RunReadings unknown = ReadingsBetween(RunState{}, after, 1'000);
    // Unknown is -1 for the switches and processor ticks but 0 for the time stamp ticks, so code
    // that uses the readings has to test for the right one.
    EXPECT_EQ(unknown.InvoluntarySwitches, -1);
    EXPECT_EQ(unknown.ProcessorTicks, -1);
    EXPECT_EQ(unknown.TimeStampTicks, 0u);
    // With the snapshots swapped, 10 - 13 is -3, which is reported as the same -1 as a failed
    // read.
    EXPECT_EQ(ReadingsBetween(after, before, 1'000).InvoluntarySwitches, -1);
}

const char RecordedProcStat[] =
    "cpu  246305 0 18667 829379 869 3 1565 112 0 0\n"
    "cpu0 14611 0 1175 57105 17 1 755 10 0 0\n"
    "cpu1 15709 0 998 56270 11 0 350 7 0 0\n"
    "cpu10 100 0 10 1000 1 2 3 4 0 0\n"
    "intr 12345 0 1 2 3\n";

// A processor number of -1 selects the line of the whole machine. Interrupt adds the sixth and
// seventh fields, hard and soft interrupts, and Steal is the eighth. Fields that are 0 in the
// recorded lines are left out of the expected totals.
TEST(ProcessorTimes, ParsedFromRecordedProcStat)
{
    const ProcessorTimes machine = ParseProcessorTimes(RecordedProcStat, -1);
    EXPECT_EQ(machine.Interrupt, 3 + 1565);
    EXPECT_EQ(machine.Steal, 112);
    EXPECT_EQ(machine.Total, 246305 + 18667 + 829379 + 869 + 3 + 1565 + 112);
    // "cpu1" is not the start of "cpu10".
    const ProcessorTimes one = ParseProcessorTimes(RecordedProcStat, 1);
    EXPECT_EQ(one.Interrupt, 350);
    EXPECT_EQ(one.Total, 15709 + 998 + 56270 + 11 + 350 + 7);
    EXPECT_EQ(ParseProcessorTimes(RecordedProcStat, 10).Steal, 4);

    // An old kernel's line without interrupt and steal fields.
    const ProcessorTimes old = ParseProcessorTimes("cpu 10 20 30 40\ncpu0 1 2 3 4\n", 0);
    // Four fields are enough for a known result: the absent ones count as 0 and the total is 1 + 2
    // + 3 + 4 = 10.
    EXPECT_EQ(old.Interrupt, 0);
    EXPECT_EQ(old.Steal, 0);
    EXPECT_EQ(old.Total, 10);

    // In turn: empty text, no line for the whole machine, a field that is no number, fewer than
    // four fields, a negative field, and a number with letters stuck to it. One bad field makes
    // the whole result unknown, not partly filled.
    for (const char* broken : {"", "cpu0 1 2 3 4\n", "cpu 1 2 x 4 5 6 7 8\n", "cpu 1 2 3\n", "cpu -1 2 3 4\n",
                               "cpu 12abc 2 3 4\n"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(ParseProcessorTimes(broken, -1).Known());
    }
    // The text has lines for processors 0, 1 and 10; a missing one is unknown, not a processor
    // with zero ticks.
    EXPECT_FALSE(ParseProcessorTimes(RecordedProcStat, 2).Known());
}

// Counter reads, snapshots and candidate calls in the order they happen.
std::vector<std::string> Events;

// The count is the position of the read in the event list times 1,000. The two reads of a run have
// one call event between them and so are two positions apart, which gives 2,000 counts, for
// example from 2,000 to 4,000 in the first run.
bool RecordingCounter(int64_t& count)
{
    Events.push_back("counter");
    count = static_cast<int64_t>(Events.size()) * 1000;
    return true;
}

int32_t RecordingCandidate(const char*, const char*, std::size_t)
{
    // Thousands of calls in a row become one event, so the expected order does not depend on how
    // many calls a repetition makes.
    if (Events.empty() || Events.back() != "call")
        Events.push_back("call");
    return 0;
}

// Each run's snapshots count three more switches than the run before and
// hop one processor on the third run.
int SnapshotCount = 0;
// A null before marks the snapshot that opens a run; the closing one receives the opening one and
// builds on it. Two snapshots make a run, so half the number of earlier snapshots is the run:
// snapshots 4 and 5 both belong to run 2, counted from 0. That run closes with 100 + 3 * 2 = 106
// switches on processor 5.
void ScriptedState(RunState& state, const RunState* before)
{
    Events.push_back(before ? "after" : "before");
    const int run = SnapshotCount / 2;
    ++SnapshotCount;
    state.InvoluntarySwitches = before ? before->InvoluntarySwitches + 3 * run : 100;
    state.Processor = before && run == 2 ? 5 : 1;
    state.Times = {0, 0, before ? 100 : 0};
    state.TimeStampCounter = before ? before->TimeStampCounter + 3000 : 1;
}

TEST(TimedRunsDisturbance, SnapshotsSitJustOutsideEachRunsCounterReads)
{
    FillBenchStrings();
    StrLCompFunction = &RecordingCandidate;
    Events.clear();
    SnapshotCount = 0;
    const TimedRuns runs = TimeSubBenchmark(SubBenchmarkId::Benchmark1, {RecordingCounter, 1, 1, ScriptedState});

    // The snapshots have to stay outside the two counter reads, or their own cost would be added
    // to the measured time.
    std::vector<std::string> expected;
    for (int run = 0; run < TimedRunsPerSubBenchmark; ++run)
        expected.insert(expected.end(), {"before", "counter", "call", "counter", "after"});
    EXPECT_EQ(Events, expected);

    for (int run = 0; run < TimedRunsPerSubBenchmark; ++run) {
        SCOPED_TRACE(run);
        const RunReadings& readings = runs.Readings[static_cast<std::size_t>(run)];
        EXPECT_EQ(readings.InvoluntarySwitches, 3 * run);
        EXPECT_EQ(readings.ElapsedCount, runs.RunTimes[static_cast<std::size_t>(run)]);
        EXPECT_EQ(readings.ProcessorAfter, run == 2 ? 5 : 1);
    }

    // Every run lasts 2000 counts here, so the first is kept: the clean one.
    const SubBenchmarkDisturbance judgement = JudgeTimedRuns(runs);
    EXPECT_EQ(judgement.KeptRun, 0);
    EXPECT_EQ(judgement.KeptReasons(), 0u);
    // Run 0 has no switches and the others have 3, 6, 9 and 12, so four runs are marked.
    EXPECT_EQ(judgement.DisturbedRuns, 4);
    EXPECT_EQ(judgement.Reasons[2], DisturbedBySwitches | DisturbedByMigration);
    // 3,000 time stamp ticks over 2,000 counts, the same in each run.
    EXPECT_DOUBLE_EQ(judgement.ReferenceRate, 1.5);
}

TEST(TimedRunsDisturbance, TheKeptRunDecidesAndIsNamedWithTheCountOfDisturbedRuns)
{
    TimedRuns runs{};
    // The kept time of 300 occurs in runs 2 and 4, and the judgement must settle on the earlier.
    // Run 4 gets a clock rate of 4.0 against 3.0 in the others; if 4.0 became the reference, those
    // four would be marked, so the count of 3 also shows that one odd run does not set the
    // reference.
    runs.RunTimes = {500, 400, 300, 450, 300};
    runs.KeptCount = 300;
    for (RunReadings& run : runs.Readings)
        run = QuietRun();
    runs.Readings[1].InvoluntarySwitches = 4;
    runs.Readings[2].InvoluntarySwitches = 2;  // the kept one: the first of the two fastest
    runs.Readings[4].TimeStampTicks = 2'000'000'000;
    const SubBenchmarkDisturbance judgement = JudgeTimedRuns(runs);
    EXPECT_EQ(judgement.KeptRun, 2);
    EXPECT_EQ(judgement.KeptReasons(), DisturbedBySwitches);
    EXPECT_EQ(judgement.DisturbedRuns, 3);
    EXPECT_EQ(DescribeSubBenchmarkDisturbance("Benchmark2", runs, judgement),
              "Benchmark2: 3 of 5 runs disturbed, the kept one by 2 involuntary context switches");
}

// The first processor on which this process may run a bound thread.
std::optional<uint32_t> FirstUsableProcessor()
{
    for (uint32_t processor = 0; processor < OnlineProcessorCount(); ++processor) {
        // A processor can be online and still closed to this process, for example by a container's
        // processor set, so an empty thread is tried on each. EOSError moves on to the next
        // number, and when none is left the result is empty.
        try {
            BoundThread probe(processor, [] {});
            probe.JoinBefore(std::chrono::steady_clock::now() + std::chrono::seconds(10));
            return processor;
        } catch (const EOSError&) {
        }
    }
    return std::nullopt;
}

// The real thing: the benchmark thread and a thread that never stops
// spinning share one processor for the whole sub-benchmark, so the kernel
// must switch the benchmark out again and again in every run. A loaded
// machine only makes the runs longer and the switches more.
TEST(TimedRunsDisturbance, ABusyThreadOnTheBenchmarksProcessorMarksEveryRun)
{
    const std::optional<uint32_t> processor = FirstUsableProcessor();
    ASSERT_TRUE(processor);
    FillBenchStrings();
    StrLCompFunction = CandidateTable()[0].Entry;

    // The flags and results are shared pointers copied into the thread functions, so they live as
    // long as a thread function holds them, even if the test function leaves early.
    auto spinning = std::make_shared<std::atomic<bool>>(true);
    auto spinnerStarted = std::make_shared<std::atomic<bool>>(false);
    BoundThread spinner(*processor, [spinning, spinnerStarted] {
        spinnerStarted->store(true);
        while (spinning->load(std::memory_order_relaxed)) {
        }
    });

    auto runs = std::make_shared<std::optional<TimedRuns>>();
    auto boundProcessor = std::make_shared<int32_t>(-1);
    {
        // Each run makes at least 40 repetitions of about 37,000 calls:
        // tens of milliseconds of work, shared with the spinner.
        BoundThread benchmark(*processor, [runs, spinnerStarted, boundProcessor] {
            // Without this wait the benchmark could finish runs before the spinner has started.
            // Both threads are bound to one processor, so yielding gives the spinner its chance to
            // run.
            while (!spinnerStarted->load())
                std::this_thread::yield();
            // Read inside the bound thread, so that the processor noted is the one on which the
            // benchmark itself runs.
            RunState here;
            ReadRunState(here, nullptr);
            *boundProcessor = here.Processor;
            *runs = TimeSubBenchmark(SubBenchmarkId::Benchmark1,
                                     {QueryPerformanceCounter, 40, 1, ReadRunState});
        });
        benchmark.JoinBefore(std::chrono::steady_clock::now() + std::chrono::minutes(5));
    }
    // The flag is cleared after the benchmark has been joined, so the spinner competes up to the
    // last run. It must be cleared before the next join, as the spinner's loop has no other end.
    spinning->store(false);
    spinner.JoinBefore(std::chrono::steady_clock::now() + std::chrono::seconds(30));

    // The optional is empty if the benchmark thread ended without storing a result, and the
    // dereferences below need a value.
    ASSERT_TRUE(runs->has_value());
    const SubBenchmarkDisturbance judgement = JudgeTimedRuns(**runs);
    EXPECT_EQ(judgement.DisturbedRuns, TimedRunsPerSubBenchmark);
    for (std::size_t run = 0; run < judgement.Reasons.size(); ++run) {
        SCOPED_TRACE(run);
        const RunReadings& readings = (**runs).Readings[run];
        // Tested as a single bit, because a loaded machine may add other reasons to the same run.
        EXPECT_TRUE(judgement.Reasons[run] & DisturbedBySwitches);
        EXPECT_GT(readings.InvoluntarySwitches, 0);
        // A bound thread never moves, and the reader names its processor.
        EXPECT_EQ(readings.ProcessorBefore, *boundProcessor);
        EXPECT_EQ(readings.ProcessorAfter, *boundProcessor);
        EXPECT_FALSE(judgement.Reasons[run] & DisturbedByMigration);
    }
    EXPECT_TRUE(judgement.KeptReasons() & DisturbedBySwitches);
}

}  // namespace
