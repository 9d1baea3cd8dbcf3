#include "runner/DuelRunner.h"

#include "benchmark/BenchmarkSettings.h"
#include "benchmark/SubBenchmarks.h"
#include "candidates/CandidateTable.h"
#include "candidates/RandomSource.h"
#include "platform/ChildProcess.h"
#include "platform/Exceptions.h"
#include "platform/Processors.h"
#include "platform/SharedWithChild.h"
#include "runner/DuelRecordBytes.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

namespace {

constexpr SubBenchmarkId Ids[SubBenchmarksPerBenchmark] = {SubBenchmarkId::Benchmark1, SubBenchmarkId::Benchmark2,
                                                          SubBenchmarkId::Benchmark3};
// An interval from fewer rounds than this is too rough to stop on.
constexpr std::size_t FewestRounds = 30;
// Nor does a duel stop on its target sooner than this: the rounds of a
// moment share the machine's mood of that moment, so an interval from
// half a second of them can be narrow and still miss (here one such
// duel stopped "within 0.5 %" after 0.5 s, 8 % away from the next).
constexpr double ShortestSecondsToStop = 5.0;
constexpr double EstimateEverySeconds = 0.25;
// The order of the rounds starts from a state of its own, fixed so that
// two duels of the same candidates take their turns alike.
constexpr uint32_t FirstOrderState = 0x2545F491u;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct DuelTables {
    TBenchStrings Drawn2;  // Benchmark2's table when no benchmark has built it
    std::array<const TBenchStrings*, SubBenchmarksPerBenchmark> Tables{};
};

DuelTables TablesAsTheyStand()
{
    if (BenchStrings1.size() != BenchStrings1Count || BenchStrings2.size() != BenchStrings2Count ||
        BenchStrings3.size() != BenchStrings3Count)
        throw Exception("The benchmark string tables are not filled");
    DuelTables tables;
    // Entry 1 is "S" once the table is built, empty before.
    const bool built = !BenchStrings2[1].empty();
    if (!built)
        tables.Drawn2 = BenchStrings2From(RandomState());
    tables.Tables = {&BenchStrings1, built ? &BenchStrings2 : &tables.Drawn2, &BenchStrings3};
    return tables;
}

// The repetitions that make the slowest candidate's slice of each
// sub-benchmark last about `seconds`, or where one pass takes longer, the
// pieces that make each piece of it last about that: from one untimed
// warm-up and one timed pass of every candidate.
void SizeSlicesFor(DuelSlices& probe, const DuelClock& clock, double seconds)
{
    for (int sub = 0; sub < SubBenchmarksPerBenchmark; ++sub) {
        const std::size_t index = static_cast<std::size_t>(sub);
        int64_t slowest = 1;
        for (const TStrLCompFunction candidate : probe.Candidates) {
            RunSubBenchmarkSlice(Ids[sub], *probe.Tables[index], candidate, 1);
            int64_t start = 0;
            int64_t end = 0;
            if (!clock.ReadCounter(start))
                throw Exception("QueryPerformanceCounter failed");
            RunSubBenchmarkSlice(Ids[sub], *probe.Tables[index], candidate, 1);
            if (!clock.ReadCounter(end))
                throw Exception("QueryPerformanceCounter failed");
            slowest = std::max(slowest, end - start);
        }
        const double wanted = seconds * 1e9 / static_cast<double>(slowest);
        probe.Repetitions[index] = static_cast<int32_t>(std::clamp(std::floor(wanted), 1.0, 1e6));
        const double entries = SubBenchmarkOuterEntries(Ids[sub]);
        probe.Pieces[index] = static_cast<int>(std::clamp(std::round(1.0 / wanted), 1.0, entries));
    }
}

}  // namespace

std::vector<uint32_t> DuelProcessors(DuelMethod method)
{
    const std::vector<uint32_t> usable = UsableProcessors();
    const std::size_t needed = method == DuelMethod::Duet ? 2 : 1;
    if (usable.size() < needed)
        throw Exception("A duet needs two processors; this process may use " + std::to_string(usable.size()));
    // The last ones: the first processor is where the kernel and the
    // desktop tend to take their interrupts.
    return {usable.end() - static_cast<std::ptrdiff_t>(needed), usable.end()};
}

namespace {

// Runs `work` on that processor and hands back what it threw.
void RunOnProcessor(uint32_t processor, const std::function<void()>& work)
{
    std::exception_ptr failure;
    {
        BoundThread thread(processor, [&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        thread.JoinBefore(Clock::now() + std::chrono::hours(24 * 365));
    }
    if (failure)
        std::rethrow_exception(failure);
}

// The slices' sizes, and what a tick of each weighs in the total.
void SizeSlices(const DuelRequest& request, DuelRecord& record, DuelSlices& slices)
{
    SizeSlicesFor(slices, request.Clock, request.SliceSeconds);
    record.SliceRepetitions = slices.Repetitions;
    const BenchmarkSettings& benchmark = ActiveBenchmarkSettings;
    for (int sub = 0; sub < SubBenchmarksPerBenchmark; ++sub) {
        const std::size_t index = static_cast<std::size_t>(sub);
        const double runsPerSlice =
            static_cast<double>(std::max(SubBenchmarkRepetitions(Ids[sub], benchmark), 1)) / slices.Repetitions[index];
        record.UnitsPerCount[index] = SubBenchmarkScale(Ids[sub]) * runsPerSlice / 1e9;
    }
}

// The rounds, on the duel's own processor.
void RunRounds(const DuelRequest& request, DuelRecord& record, DuelRoundTimer& timer,
               const std::function<void(const DuelProgress&)>& progress, const std::atomic<bool>* cancel)
{
    uint32_t orderState = FirstOrderState;
    const Clock::time_point start = Clock::now();
    double lastEstimate = 0;
    while (true) {
        record.Rounds.push_back(timer.TimeRound(orderState));
        const double seconds = SecondsSince(start);
        const bool timeUp = seconds >= request.TimeBudgetSeconds;
        record.Cancelled = cancel && cancel->load();
        if (seconds - lastEstimate < EstimateEverySeconds && !timeUp && !record.Cancelled)
            continue;
        lastEstimate = seconds;
        EstimateStandings(record);
        const double widest = WidestHalfWidthPercent(record);
        const bool enough = record.KeptRounds() >= FewestRounds;
        record.TargetReached =
            enough && seconds >= ShortestSecondsToStop && widest <= request.TargetHalfWidthPercent;
        record.Seconds = seconds;
        if (progress) {
            // The interval narrows with the square root of the rounds.
            const double towardsTarget = enough && widest > 0 ? request.TargetHalfWidthPercent / widest : 0;
            const double towardsStop = std::min(towardsTarget * towardsTarget, seconds / ShortestSecondsToStop);
            progress({record.Rounds.size(), record.DroppedRounds(), enough ? widest : 0, seconds,
                      std::min(1.0, std::max(seconds / request.TimeBudgetSeconds, towardsStop))});
        }
        if (record.TargetReached || timeUp || record.Cancelled)
            return;
    }
}

}  // namespace

namespace {

// A record before its rounds: the method, the candidates' names and the
// target (all that a duel's child process need not send).
DuelRecord RecordOf(const DuelRequest& request)
{
    DuelRecord record;
    record.Method = request.Method;
    record.TargetHalfWidthPercent = request.TargetHalfWidthPercent;
    for (const std::size_t row : request.Rows)
        record.Candidates.push_back(CandidateTable().at(row).DisplayName);
    return record;
}

DuelRecord RunDuelHere(const DuelRequest& request, const std::function<void(const DuelProgress&)>& progress,
                       const std::atomic<bool>* cancel)
{
    DuelRecord record = RecordOf(request);
    DuelTables tables = TablesAsTheyStand();
    DuelSlices slices;
    slices.Tables = tables.Tables;
    for (const std::size_t row : request.Rows)
        slices.Candidates.push_back(CandidateTable().at(row).Entry);
    const std::vector<uint32_t> processors = DuelProcessors(request.Method);
    const uint32_t partner = processors.size() > 1 ? processors[0] : 0;
    for (auto processor = processors.rbegin(); processor != processors.rend(); ++processor)
        record.Processors.push_back(static_cast<int32_t>(*processor));

    RunOnProcessor(processors.back(), [&] { SizeSlices(request, record, slices); });
    // The partner starts from here: a thread bound to one processor may
    // start no other thread anywhere else.
    DuelRoundTimer timer(request.Method, std::move(slices), request.Clock, partner);
    RunOnProcessor(processors.back(), [&] { RunRounds(request, record, timer, progress, cancel); });
    return record;
}

// What a duel's child process and the tool share while it runs: the
// child's progress, and the tool's request that it stop.
struct ChildDuelState {
    std::atomic<int> ProcessId{0};
    std::atomic<bool> Cancel{false};
    std::atomic<uint32_t> Rounds{0};
    std::atomic<uint32_t> Dropped{0};
    std::atomic<uint32_t> WidestBits{0};  // float, as its bits
    std::atomic<uint32_t> FractionBits{0};
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
              std::atomic<uint32_t>::is_always_lock_free);

void Publish(ChildDuelState& state, const DuelProgress& progress)
{
    const auto clamped = [](std::size_t count) {
        return static_cast<uint32_t>(std::min<std::size_t>(count, UINT32_MAX));
    };
    state.Rounds = clamped(progress.Rounds);
    state.Dropped = clamped(progress.Dropped);
    state.WidestBits = std::bit_cast<uint32_t>(static_cast<float>(progress.WidestHalfWidthPercent));
    state.FractionBits = std::bit_cast<uint32_t>(static_cast<float>(progress.Fraction));
}

DuelProgress Published(const ChildDuelState& state, double seconds)
{
    return {state.Rounds, state.Dropped, std::bit_cast<float>(state.WidestBits.load()), seconds,
            std::bit_cast<float>(state.FractionBits.load())};
}

// The user's own code may hang or end its process: the whole duel runs in
// a child process, which sends its rounds back. A duel ends by itself when
// its time is spent, so the limit is that time and a minute more. A
// cancelled child ends its rounds as a duel here does and sends what it
// has; one that does not within the grace time (stuck in the user's code)
// is killed, and nothing comes back.
DuelRecord RunDuelInChildProcess(const DuelRequest& request,
                                 const std::function<void(const DuelProgress&)>& progress,
                                 const std::atomic<bool>* cancel)
{
    constexpr char Rounds = 'R';
    constexpr char Failure = 'E';
    constexpr double CancelGraceSeconds = 2.0;
    const double limit = ChildTimeLimitIsSet() ? ChildTimeLimit(0) : request.TimeBudgetSeconds + 60.0;
    const SharedWithChild<ChildDuelState> state;
    const Clock::time_point start = Clock::now();
    std::optional<Clock::time_point> cancelledAt;
    bool killed = false;
    const ChildOutcome outcome = RunInChildProcess(
        [&request, &state] {
            state->ProcessId = OwnProcessId();
            std::string message;
            try {
                const auto publish = [&state](const DuelProgress& shown) { Publish(*state, shown); };
                message = Rounds + DuelRecordBytes(RunDuelHere(request, publish, &state->Cancel));
            } catch (const Exception& error) {
                message = Failure + error.Message();
            }
            SendToParent(message.data(), message.size());
        },
        limit,
        [&] {
            if (progress)
                progress(Published(*state, SecondsSince(start)));
            if (!cancel || !cancel->load() || killed)
                return;
            if (!cancelledAt) {
                cancelledAt = Clock::now();
                state->Cancel = true;
            } else if (SecondsSince(*cancelledAt) >= CancelGraceSeconds && state->ProcessId > 0) {
                KillChildProcess(state->ProcessId);
                killed = true;
            }
        });
    if (killed)
        throw Exception("its child process did not stop within " +
                        std::to_string(static_cast<int>(CancelGraceSeconds)) + " s and was killed");
    if (outcome.End != ChildEnd::Finished || outcome.Result.empty()) {
        std::string message = "The duel's child process " + DescribeChildEnd(outcome, limit);
        if (!outcome.LastWords.empty())
            message += " (" + outcome.LastWords + ")";
        throw Exception(message);
    }
    if (outcome.Result.front() == Failure)
        throw Exception(outcome.Result.substr(1));
    DuelRecord record = RecordOf(request);
    ReadDuelRecordBytes(outcome.Result.substr(1), record);
    return record;
}

}  // namespace

DuelRecord RunDuel(const DuelRequest& request, const std::function<void(const DuelProgress&)>& progress,
                   const std::atomic<bool>* cancel)
{
    const bool ownCode = std::any_of(request.Rows.begin(), request.Rows.end(), [](std::size_t row) {
        return CandidateTable().at(row).Origin == CandidateOrigin::Loaded;
    });
    return ownCode ? RunDuelInChildProcess(request, progress, cancel) : RunDuelHere(request, progress, cancel);
}
