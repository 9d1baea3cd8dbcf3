#include "benchmark/SubBenchmarks.h"

#include "benchmark/BenchStrings.h"
#include "candidates/StrLCompFunction.h"
#include "platform/Exceptions.h"
#include "platform/FaultGuard.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

struct ResultHolders {
    int32_t First;
    int32_t Second;
};

struct SubBenchmarkPlan;
using Workload = void (*)(const SubBenchmarkPlan& plan, int32_t repetitions, ResultHolders& holders);
using SliceWorkload = void (*)(const SubBenchmarkPlan& plan, const TBenchStrings& table, TStrLCompFunction candidate,
                               int32_t repetitions);

// A workload, its slice for duels and the number of maximum lengths they
// call with.
struct WorkloadEntry {
    Workload Run;
    SliceWorkload RunSlice;
    int LengthCount;
};

// Everything in which the three sub-benchmarks differ.
struct SubBenchmarkPlan {
    const TBenchStrings* Table;
    int TableCount;
    void (*Prepare)();  // outside the timed runs; may be none
    int OuterFirst, OuterLast;
    int InnerFirst, InnerLast;
    int32_t BenchmarkSettings::*Repetitions;
    WorkloadEntry Work;
    double Scale;
};

// The maximum lengths are template arguments so that each call group is
// straight-line code, as a hand-written benchmark loop would be: the only
// work besides the calls is the loop control and the two pointer fetches.
// How the candidate is reached is the caller's: the benchmark reads the
// process-wide pointer for every call, as the calls are opaque; a duel,
// whose candidates may run side by side on two threads, hands it in.
template <typename Call, uint32_t FirstLength, uint32_t... FurtherLengths>
void RepeatCallGroups(const std::string* const entries, const SubBenchmarkPlan& plan, int32_t repetitions,
                      ResultHolders& holders, Call call)
{
    // Locals, unlike the plan's fields, cannot change in an opaque call, so
    // the bounds need not be fetched again after every call group.
    const int outerFirst = plan.OuterFirst, outerLast = plan.OuterLast;
    const int innerFirst = plan.InnerFirst, innerLast = plan.InnerLast;
    int32_t first = holders.First;
    int32_t second = holders.Second;
    for (int32_t repetition = 0; repetition < repetitions; ++repetition) {
        for (int j = outerFirst; j <= outerLast; ++j) {
            const char* const p = entries[j].c_str();
            for (int k = innerFirst; k <= innerLast; ++k) {
                const char* const q = entries[k].c_str();
                first = call(p, q, FirstLength);
                second = call(q, p, FirstLength);
                (((void)call(p, q, FurtherLengths), (void)call(q, p, FurtherLengths)), ...);
            }
        }
    }
    holders = {first, second};
}

template <uint32_t... Lengths>
void RunWorkload(const SubBenchmarkPlan& plan, int32_t repetitions, ResultHolders& holders)
{
    const auto throughProcessPointer = [](const char* str1, const char* str2, std::size_t maxLen) {
        return StrLCompFunction(str1, str2, maxLen);
    };
    RepeatCallGroups<decltype(throughProcessPointer), Lengths...>(plan.Table->data(), plan, repetitions, holders,
                                                                 throughProcessPointer);
}

template <uint32_t... Lengths>
void RunWorkloadSlice(const SubBenchmarkPlan& plan, const TBenchStrings& table, TStrLCompFunction candidate,
                      int32_t repetitions)
{
    ResultHolders holders{0, 0};
    RepeatCallGroups<TStrLCompFunction, Lengths...>(table.data(), plan, repetitions, holders, candidate);
}

int OuterEntries(const SubBenchmarkPlan& plan)
{
    return plan.OuterLast - plan.OuterFirst + 1;
}

template <uint32_t... Lengths>
constexpr WorkloadEntry WorkloadFor()
{
    return {&RunWorkload<Lengths...>, &RunWorkloadSlice<Lengths...>, static_cast<int>(sizeof...(Lengths))};
}

const SubBenchmarkPlan Plans[] = {
    {&BenchStrings1, BenchStrings1Count, nullptr, 1, BenchStrings1Count - 1, 1, BenchStrings1Count - 2,
     &BenchmarkSettings::FixedTableRepetitions, WorkloadFor<1, 10, 100>(), 258.0},
    {&BenchStrings2, BenchStrings2Count, &BuildBenchStrings2, 0, BenchStrings2Count - 1, 0, BenchStrings2Count - 1,
     &BenchmarkSettings::RandomTableRepetitions, WorkloadFor<1, 10, 50, 100, 500>(), 325.0},
    {&BenchStrings3, BenchStrings3Count, nullptr, 1, BenchStrings3Count - 1, 1, BenchStrings3Count - 1,
     &BenchmarkSettings::FixedTableRepetitions, WorkloadFor<1, 10, 100>(), 255.0},
};

const SubBenchmarkPlan& PlanOf(SubBenchmarkId id)
{
    return Plans[static_cast<int>(id)];
}

enum class RunsOutcome { Completed, CounterFailed, CounterWrapped };

struct TimedRunsContext {
    const SubBenchmarkPlan* Plan;
    bool (*ReadCounter)(int64_t& count);
    RunStateReader ReadState;
    int32_t Repetitions;
    int64_t RunTimes[TimedRunsPerSubBenchmark];
    RunReadings Readings[TimedRunsPerSubBenchmark];
    ResultHolders Holders;
    RunsOutcome Outcome;
};

// Runs under the fault guard. A fault leaves it by a jump, so it holds
// nothing that needs destruction and reports failures instead of throwing.
void PerformTimedRuns(void* opaque)
{
    TimedRunsContext& context = *static_cast<TimedRunsContext*>(opaque);
    for (int run = 0; run < TimedRunsPerSubBenchmark; ++run) {
        int64_t start = 0;
        int64_t end = 0;
        RunState before;
        RunState after;
        context.ReadState(before, nullptr);
        if (!context.ReadCounter(start)) {
            context.Outcome = RunsOutcome::CounterFailed;
            return;
        }
        context.Plan->Work.Run(*context.Plan, context.Repetitions, context.Holders);
        if (!context.ReadCounter(end)) {
            context.Outcome = RunsOutcome::CounterFailed;
            return;
        }
        context.ReadState(after, &before);
        // A signed 64-bit difference that wraps rather than overflows.
        const int64_t elapsed = static_cast<int64_t>(static_cast<uint64_t>(end) - static_cast<uint64_t>(start));
        if (elapsed < 0) {
            context.Outcome = RunsOutcome::CounterWrapped;
            return;
        }
        context.RunTimes[run] = elapsed;
        context.Readings[run] = ReadingsBetween(before, after, elapsed);
    }
    context.Outcome = RunsOutcome::Completed;
}

// Without this the workload would read past the end of an empty table, as
// when start-up stopped before it filled them.
void CheckTableFilled(const SubBenchmarkPlan& plan)
{
    if (plan.Table->size() != static_cast<std::size_t>(plan.TableCount))
        throw Exception("The benchmark string tables are not filled");
}

struct MarkedPassContext {
    const SubBenchmarkPlan* Plan;
    const PassMarkers* Markers;
    bool Begun;
};

// Runs under the fault guard, like the timed runs; the flag tells the
// caller whether a fault came after Begin.
void PerformMarkedPasses(void* opaque)
{
    MarkedPassContext& context = *static_cast<MarkedPassContext*>(opaque);
    ResultHolders holders{0, 0};
    context.Plan->Work.Run(*context.Plan, 1, holders);
    context.Markers->Begin();
    context.Begun = true;
    context.Plan->Work.Run(*context.Plan, 1, holders);
    context.Markers->End();
    context.Begun = false;
}

}  // namespace

TimedRuns TimeSubBenchmark(SubBenchmarkId id, const BenchmarkSettings& settings)
{
    const SubBenchmarkPlan& plan = PlanOf(id);
    CheckTableFilled(plan);
    if (plan.Prepare)
        plan.Prepare();

    TimedRunsContext context{&plan, settings.ReadCounter, settings.ReadState, settings.*plan.Repetitions, {}, {},
                             {0, 0}, RunsOutcome::Completed};
    RunFaultGuarded(&PerformTimedRuns, &context);
    switch (context.Outcome) {
    case RunsOutcome::CounterFailed:
        throw Exception("QueryPerformanceCounter failed");
    case RunsOutcome::CounterWrapped:
        throw Exception("Tick counter wrapped around");
    case RunsOutcome::Completed:
        break;
    }
    TimedRuns runs{*std::min_element(std::begin(context.RunTimes), std::end(context.RunTimes)), {},
                   context.Holders.First, context.Holders.Second, {}};
    std::copy(std::begin(context.RunTimes), std::end(context.RunTimes), runs.RunTimes.begin());
    std::copy(std::begin(context.Readings), std::end(context.Readings), runs.Readings.begin());
    return runs;
}

uint32_t ScaleKeptCount(SubBenchmarkId id, int64_t keptCount, int64_t counterFrequency)
{
    // Scaling before dividing rounds only once, so that a time exactly
    // halfway between two integers arrives as such and goes to the even one
    // (nearbyint in the default rounding mode).
    const double scaled = std::nearbyint(static_cast<double>(keptCount) * PlanOf(id).Scale /
                                         static_cast<double>(counterFrequency));
    if (!(scaled >= 0.0 && scaled <= 4294967295.0))
        throw Exception("Benchmark time out of range");
    return static_cast<uint32_t>(scaled);
}

int64_t CallsPerTimedRun(SubBenchmarkId id, const BenchmarkSettings& settings)
{
    return std::max<int64_t>(settings.*PlanOf(id).Repetitions, 0) * CallsPerWorkloadPass(id);
}

int64_t CallsPerWorkloadPass(SubBenchmarkId id)
{
    const SubBenchmarkPlan& plan = PlanOf(id);
    const int64_t outer = OuterEntries(plan);
    const int64_t inner = plan.InnerLast - plan.InnerFirst + 1;
    return outer * inner * 2 * plan.Work.LengthCount;
}

void RunWarmAndMarkedPasses(SubBenchmarkId id, const PassMarkers& markers)
{
    const SubBenchmarkPlan& plan = PlanOf(id);
    CheckTableFilled(plan);
    if (plan.Prepare)
        plan.Prepare();
    MarkedPassContext context{&plan, &markers, false};
    try {
        RunFaultGuarded(&PerformMarkedPasses, &context);
    } catch (...) {
        if (context.Begun)
            markers.End();
        throw;
    }
}

void RunSubBenchmarkSlice(SubBenchmarkId id, const TBenchStrings& table, TStrLCompFunction candidate,
                          int32_t repetitions, int piece, int pieces)
{
    const SubBenchmarkPlan& whole = PlanOf(id);
    if (pieces <= 1) {
        whole.Work.RunSlice(whole, table, candidate, repetitions);
        return;
    }
    const int entries = OuterEntries(whole);
    SubBenchmarkPlan share = whole;
    share.OuterFirst = whole.OuterFirst + piece * entries / pieces;
    share.OuterLast = whole.OuterFirst + (piece + 1) * entries / pieces - 1;
    if (share.OuterFirst <= share.OuterLast)
        share.Work.RunSlice(share, table, candidate, repetitions);
}

int SubBenchmarkOuterEntries(SubBenchmarkId id)
{
    return OuterEntries(PlanOf(id));
}

double SubBenchmarkScale(SubBenchmarkId id)
{
    return PlanOf(id).Scale;
}

int32_t SubBenchmarkRepetitions(SubBenchmarkId id, const BenchmarkSettings& settings)
{
    return settings.*PlanOf(id).Repetitions;
}
