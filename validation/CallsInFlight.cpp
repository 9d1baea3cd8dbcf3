/*
 * Hands each thread a slot for its calls and reads the slots back when a run has to end early.
 * NoteCallStart and NoteCallEnd write a slot through Own without locks. CallOfThisThread reads the
 * caller's slot alone, while StuckCall compares the taken slots over a pause.
 */
#include "validation/CallsInFlight.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <thread>

namespace {

using calls_in_flight::Slot;

// More threads than this share the last slot: their calls may be named less
// surely, and nothing worse.
constexpr std::size_t SlotCount = 1024;
Slot Slots[SlotCount];
std::atomic<std::size_t> SlotsTaken{0};

NotedCall Read(const Slot& slot)
{
    NotedCall call;
    call.Part = slot.Part.load(std::memory_order_relaxed);
    call.SweepCase = slot.SweepCase.load(std::memory_order_relaxed);
    call.Str1 = slot.Str1.load(std::memory_order_relaxed);
    call.Str2 = slot.Str2.load(std::memory_order_relaxed);
    call.MaxLen = slot.MaxLen.load(std::memory_order_relaxed);
    return call;
}

}  // namespace

namespace calls_in_flight {

bool Noting = false;

Slot& TakeSlot()
{
    // The counter runs on past SlotCount, so the index is capped: the 1025th thread gets index
    // 1023, as the 1024th did.
    Own = &Slots[std::min(SlotsTaken.fetch_add(1), SlotCount - 1)];
    return *Own;
}

}  // namespace calls_in_flight

void StartNotingCalls()
{
    // Must be set before a call starts: NoteCallEnd follows Own without a check, and only a noted
    // start makes sure of it.
    calls_in_flight::Noting = true;
}

bool CallOfThisThread(NotedCall& call)
{
    const Slot* own = calls_in_flight::Own;
    if (!own || !own->Busy.load(std::memory_order_relaxed))
        return false;
    call = Read(*own);
    return true;
}

bool StuckCall(NotedCall& call)
{
    const std::size_t taken = std::min(SlotsTaken.load(), SlotCount);
    uint32_t before[SlotCount];
    for (std::size_t i = 0; i < taken; ++i)
        before[i] = Slots[i].Calls.load(std::memory_order_relaxed);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The fifteen tests come before the sweep; within each, the lower number first.
    const auto order = [](const NotedCall& c) {
        // A part ranks by its own number and sweep case 5 as INT_MAX + 5, a sum made in 64 bits.
        return c.Part >= 0 ? static_cast<int64_t>(c.Part) : c.SweepCase >= 0 ? INT_MAX + c.SweepCase : INT64_MAX;
    };
    bool found = false;
    for (std::size_t i = 0; i < taken; ++i) {
        const Slot& slot = Slots[i];
        // The acquire pairs with the release in NoteCallStart, so the arguments read below are
        // there. An unchanged count tells one long call from a new one that is busy too.
        if (!slot.Busy.load(std::memory_order_acquire) || slot.Calls.load(std::memory_order_relaxed) != before[i])
            continue;
        const NotedCall noted = Read(slot);
        if (!found || order(noted) < order(call))
            call = noted;
        found = true;
    }
    return found;
}
