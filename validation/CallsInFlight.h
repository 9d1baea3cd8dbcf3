#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// While a candidate runs in a child process, each call of it notes first,
// in a slot of its thread, what it is called with, so that the call under
// way can be named when the child has to end: the thread that calls exit()
// or abort() names its own, and at the time limit the call that stays busy
// is named. In the tool's own process nothing is noted.

struct NotedCall {
    int Part = -1;             // the suite's part, -1 outside the fifteen tests
    int64_t SweepCase = -1;    // the sweep's case, -1 outside the sweep
    const char* Str1 = nullptr;
    const char* Str2 = nullptr;
    std::size_t MaxLen = 0;
};

// From now on, calls are noted (in the child, before the first call).
void StartNotingCalls();

namespace calls_in_flight {

// A line of its own for each thread's slot: the threads write theirs on
// every call, and must not take a shared line from each other.
struct alignas(64) Slot {
    std::atomic<const char*> Str1{nullptr};
    std::atomic<const char*> Str2{nullptr};
    std::atomic<std::size_t> MaxLen{0};
    std::atomic<int> Part{-1};
    std::atomic<int64_t> SweepCase{-1};
    std::atomic<uint32_t> Calls{0};
    std::atomic<bool> Busy{false};
};

extern bool Noting;
// The suite's part that this thread checks, -1 between parts.
inline constinit thread_local int Part = -1;
inline constinit thread_local Slot* Own = nullptr;
// The slot of the calling thread, taken at its first call.
Slot& TakeSlot();

}  // namespace calls_in_flight

// Noted inline: the calls of the suite are many and often quick.
inline void NoteCallStart(const char* str1, const char* str2, std::size_t maxLen, int64_t sweepCase = -1)
{
    if (!calls_in_flight::Noting)
        return;
    calls_in_flight::Slot& slot = calls_in_flight::Own ? *calls_in_flight::Own : calls_in_flight::TakeSlot();
    slot.Str1.store(str1, std::memory_order_relaxed);
    slot.Str2.store(str2, std::memory_order_relaxed);
    slot.MaxLen.store(maxLen, std::memory_order_relaxed);
    slot.Part.store(calls_in_flight::Part, std::memory_order_relaxed);
    slot.SweepCase.store(sweepCase, std::memory_order_relaxed);
    // Only this thread writes its slot: no locked add is needed.
    slot.Calls.store(slot.Calls.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    slot.Busy.store(true, std::memory_order_release);
}

inline void NoteCallEnd()
{
    if (calls_in_flight::Noting)
        calls_in_flight::Own->Busy.store(false, std::memory_order_relaxed);
}

// The call under way on the calling thread; false when there is none.
bool CallOfThisThread(NotedCall& call);

// The call that has not moved on over a short look (it waits that long),
// the one of the earliest part or case when several have not, as a run on
// one thread would have stopped there; false when every call moves on.
bool StuckCall(NotedCall& call);
