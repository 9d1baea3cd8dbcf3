#include "benchmark/DuelRounds.h"

#include "benchmark/SubBenchmarks.h"
#include "candidates/RandomSource.h"
#include "platform/Exceptions.h"
#include "platform/FaultGuard.h"
#include "platform/Processors.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <utility>

namespace {

constexpr SubBenchmarkId SubBenchmarkIds[SubBenchmarksPerBenchmark] = {
    SubBenchmarkId::Benchmark1, SubBenchmarkId::Benchmark2, SubBenchmarkId::Benchmark3};

// One timed slice; filled under the fault guard, so plain values only.
struct SliceTiming {
    const DuelSlices* Slices;
    const DuelClock* Clock;
    int Sub;
    int Piece;
    TStrLCompFunction Candidate;
    int64_t Elapsed;
    bool SwitchedOut;
    bool CounterFailed;
};

void TimeSliceBody(void* opaque)
{
    SliceTiming& timing = *static_cast<SliceTiming*>(opaque);
    const int sub = timing.Sub;
    const int64_t switches = timing.Clock->ReadSwitches();
    int64_t start = 0;
    int64_t end = 0;
    timing.CounterFailed = !timing.Clock->ReadCounter(start);
    const std::size_t index = static_cast<std::size_t>(sub);
    RunSubBenchmarkSlice(SubBenchmarkIds[sub], *timing.Slices->Tables[index], timing.Candidate,
                         timing.Slices->Repetitions[index], timing.Piece, timing.Slices->Pieces[index]);
    timing.CounterFailed = timing.CounterFailed || !timing.Clock->ReadCounter(end);
    timing.Elapsed = static_cast<int64_t>(static_cast<uint64_t>(end) - static_cast<uint64_t>(start));
    timing.SwitchedOut = timing.Clock->ReadSwitches() != switches;
}

// Times one piece of a slice of candidate `place` (0 is the baseline).
// Returns false when the candidate faulted.
bool TimeSlice(const DuelSlices& slices, const DuelClock& clock, int sub, int piece, std::size_t place,
               SliceTiming& timing)
{
    timing = {&slices, &clock, sub, piece, slices.Candidates[place], 0, false, false};
    try {
        RunFaultGuarded(&TimeSliceBody, &timing);
    } catch (const EProcessorFault&) {
        return false;
    }
    return true;
}

[[noreturn]] void ThrowSliceFault(std::size_t place)
{
    throw Exception("Candidate " + std::to_string(place + 1) + " of the duel faulted in a timed slice");
}

void CheckTiming(const SliceTiming& timing)
{
    if (timing.CounterFailed)
        throw Exception("QueryPerformanceCounter failed");
}

// A slice switched out is timed again, at most this often in all; a round
// with a slice that is switched out every time is dropped.
constexpr int SliceAttempts = 4;

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

std::vector<std::size_t> DrawRoundOrder(std::size_t count, uint32_t& state)
{
    std::vector<std::size_t> order(count);
    for (std::size_t place = 0; place < count; ++place)
        order[place] = place;
    // Fisher-Yates: each of the count! orders alike.
    for (std::size_t place = count; place > 1; --place)
        std::swap(order[place - 1], order[RandomDrawFrom(state, static_cast<uint32_t>(place))]);
    return order;
}

// The other side of a duet: a thread on its own processor that waits,
// spinning, for the next slice, times it and hands the timing back.
class DuelRoundTimer::Partner {
public:
    Partner(uint32_t processor, const DuelSlices& slices, const DuelClock& clock) : Slices(slices), Clock(clock)
    {
        Thread = std::make_unique<BoundThread>(processor, [this] { Serve(); });
    }
    ~Partner()
    {
        Stopping.store(true, std::memory_order_release);
        Thread->JoinBefore(std::chrono::steady_clock::now() + std::chrono::minutes(10));
    }

    // Starts the partner's piece of a slice; the caller times its own
    // meanwhile.
    void Start(int sub, int piece, std::size_t place)
    {
        Sub = sub;
        Piece = piece;
        Place = place;
        Requested.fetch_add(1, std::memory_order_release);
    }
    // Waits for the slice; false when the candidate faulted.
    bool Wait(SliceTiming& timing)
    {
        while (Finished.load(std::memory_order_acquire) != Requested.load(std::memory_order_relaxed))
            CpuRelax();
        timing = Timing;
        return !Faulted;
    }

private:
    void Serve()
    {
        uint64_t served = 0;
        while (!Stopping.load(std::memory_order_acquire)) {
            if (Requested.load(std::memory_order_acquire) == served) {
                CpuRelax();
                continue;
            }
            Faulted = !TimeSlice(Slices, Clock, Sub, Piece, Place, Timing);
            Finished.store(++served, std::memory_order_release);
        }
    }

    const DuelSlices& Slices;
    const DuelClock& Clock;
    int Sub = 0;
    int Piece = 0;
    std::size_t Place = 0;
    SliceTiming Timing{};
    bool Faulted = false;
    std::atomic<uint64_t> Requested{0};
    std::atomic<uint64_t> Finished{0};
    std::atomic<bool> Stopping{false};
    std::unique_ptr<BoundThread> Thread;
};

DuelRoundTimer::DuelRoundTimer(DuelMethod method, DuelSlices slices, DuelClock clock, uint32_t partnerProcessor)
    : Method(method), Slices(std::move(slices)), Clock(clock)
{
    if (Slices.Candidates.size() < 2)
        throw Exception("A duel needs at least two candidates");
    if (Method == DuelMethod::Duet)
        Side = std::make_unique<Partner>(partnerProcessor, Slices, Clock);
}

DuelRoundTimer::~DuelRoundTimer() = default;

DuelRound DuelRoundTimer::TimeRound(uint32_t& orderState)
{
    DuelRound round = Method == DuelMethod::Duet ? TimeDuetRound(orderState) : TimeInterleavedRound(orderState);
    ++RoundsTimed;
    return round;
}

DuelRound DuelRoundTimer::TimeInterleavedRound(uint32_t& orderState)
{
    const std::size_t count = Slices.Candidates.size();
    DuelRound round;
    round.Pairs.resize(count - 1);
    std::vector<int64_t> times(count);
    for (int sub = 0; sub < SubBenchmarksPerBenchmark; ++sub) {
        const std::vector<std::size_t> order = DrawRoundOrder(count, orderState);
        std::fill(times.begin(), times.end(), 0);
        // Piece by piece, every candidate in the round's order, so that the
        // same calls of all of them are timed close together.
        for (int piece = 0; piece < Slices.Pieces[static_cast<std::size_t>(sub)]; ++piece) {
            for (const std::size_t place : order) {
                SliceTiming timing{};
                for (int attempt = 0; attempt < SliceAttempts; ++attempt) {
                    if (!TimeSlice(Slices, Clock, sub, piece, place, timing))
                        ThrowSliceFault(place);
                    CheckTiming(timing);
                    if (!timing.SwitchedOut)
                        break;
                    round.RetimedSlices += attempt + 1 < SliceAttempts;
                }
                times[place] += timing.Elapsed;
                round.Dropped = round.Dropped || timing.SwitchedOut || timing.Elapsed <= 0;
            }
        }
        for (std::size_t place = 1; place < count; ++place)
            round.Pairs[place - 1][static_cast<std::size_t>(sub)] = {times[0], times[place]};
    }
    return round;
}

DuelRound DuelRoundTimer::TimeDuetRound(uint32_t& orderState)
{
    const std::size_t count = Slices.Candidates.size();
    // The baseline is on this thread's side in even rounds, on the
    // partner's in odd ones.
    const bool baselineHere = RoundsTimed % 2 == 0;
    DuelRound round;
    round.Pairs.resize(count - 1);
    for (int sub = 0; sub < SubBenchmarksPerBenchmark; ++sub) {
        const std::vector<std::size_t> others = DrawRoundOrder(count - 1, orderState);
        for (const std::size_t other : others) {
            const std::size_t place = other + 1;
            DuelPair& pair = round.Pairs[other][static_cast<std::size_t>(sub)];
            for (int piece = 0; piece < Slices.Pieces[static_cast<std::size_t>(sub)]; ++piece) {
                SliceTiming here{};
                SliceTiming there{};
                // The two sides are timed again together: a pair is only a
                // pair when both ran at the same moment.
                for (int attempt = 0; attempt < SliceAttempts; ++attempt) {
                    Side->Start(sub, piece, baselineHere ? place : 0);
                    const bool hereRan = TimeSlice(Slices, Clock, sub, piece, baselineHere ? 0 : place, here);
                    const bool thereRan = Side->Wait(there);
                    if (!hereRan || !thereRan)
                        ThrowSliceFault(hereRan == baselineHere ? place : 0);
                    CheckTiming(here);
                    CheckTiming(there);
                    if (!here.SwitchedOut && !there.SwitchedOut)
                        break;
                    round.RetimedSlices += attempt + 1 < SliceAttempts;
                }
                const SliceTiming& baseline = baselineHere ? here : there;
                const SliceTiming& candidate = baselineHere ? there : here;
                pair.Baseline += baseline.Elapsed;
                pair.Candidate += candidate.Elapsed;
                round.Dropped = round.Dropped || here.SwitchedOut || there.SwitchedOut || here.Elapsed <= 0 ||
                                there.Elapsed <= 0;
            }
        }
    }
    return round;
}
