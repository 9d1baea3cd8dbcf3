#include "validation/CallsInFlight.h"

#include "validation/SuiteParts.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <thread>

namespace {

struct CallSlot {
    std::atomic<const char*> Str1{nullptr};
    std::atomic<const char*> Str2{nullptr};
    std::atomic<std::size_t> MaxLen{0};
    std::atomic<int> Part{-1};
    std::atomic<int64_t> SweepCase{-1};
    std::atomic<uint32_t> Calls{0};
    std::atomic<bool> Busy{false};
};

// More threads than this share the last slot: their calls may be named less
// surely, and nothing worse.
constexpr std::size_t SlotCount = 1024;
CallSlot Slots[SlotCount];
std::atomic<std::size_t> SlotsTaken{0};
constinit thread_local CallSlot* OwnSlot = nullptr;

CallSlot& SlotOfThisThread()
{
    if (!OwnSlot)
        OwnSlot = &Slots[std::min(SlotsTaken.fetch_add(1), SlotCount - 1)];
    return *OwnSlot;
}

NotedCall Read(const CallSlot& slot)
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

void Start(const char* str1, const char* str2, std::size_t maxLen, int64_t sweepCase)
{
    CallSlot& slot = SlotOfThisThread();
    slot.Str1.store(str1, std::memory_order_relaxed);
    slot.Str2.store(str2, std::memory_order_relaxed);
    slot.MaxLen.store(maxLen, std::memory_order_relaxed);
    slot.Part.store(PartBeingChecked(), std::memory_order_relaxed);
    slot.SweepCase.store(sweepCase, std::memory_order_relaxed);
    slot.Calls.fetch_add(1, std::memory_order_relaxed);
    slot.Busy.store(true, std::memory_order_release);
}

void End()
{
    SlotOfThisThread().Busy.store(false, std::memory_order_relaxed);
}

}  // namespace calls_in_flight

void StartNotingCalls()
{
    calls_in_flight::Noting = true;
}

bool CallOfThisThread(NotedCall& call)
{
    if (!OwnSlot || !OwnSlot->Busy.load(std::memory_order_relaxed))
        return false;
    call = Read(*OwnSlot);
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
        return c.Part >= 0 ? static_cast<int64_t>(c.Part) : c.SweepCase >= 0 ? INT_MAX + c.SweepCase : INT64_MAX;
    };
    bool found = false;
    for (std::size_t i = 0; i < taken; ++i) {
        const CallSlot& slot = Slots[i];
        if (!slot.Busy.load(std::memory_order_acquire) || slot.Calls.load(std::memory_order_relaxed) != before[i])
            continue;
        const NotedCall noted = Read(slot);
        if (!found || order(noted) < order(call))
            call = noted;
        found = true;
    }
    return found;
}
