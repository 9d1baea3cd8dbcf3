#pragma once

#include <cstdint>
#include <string>

// The processor's own counters of cycles and instructions for the calling
// thread (user space only), where the kernel's perf_event_open grants them.
// Virtual machines often offer none, and perf_event_paranoid may forbid
// them; then nothing is counted and nothing is made up.

enum class HardwareCounter { Cycles, Instructions };

// What stands between the program and the kernel, so that tests can put
// recorded values in its place.
struct HardwareCounterSystem {
    // Opens the counter for the calling thread; a descriptor, or -errno.
    int (*Open)(HardwareCounter counter);
    // The counter's value so far; false when it cannot be read.
    bool (*Read)(int descriptor, uint64_t& value);
};

// The kernel's own: perf_event_open and read.
const HardwareCounterSystem& KernelHardwareCounters();

// Replaces the system until the end of the scope, for tests; the calling
// thread's counters are opened again from it.
class ScopedHardwareCounterSystem {
public:
    explicit ScopedHardwareCounterSystem(const HardwareCounterSystem& system);
    ~ScopedHardwareCounterSystem();
    ScopedHardwareCounterSystem(const ScopedHardwareCounterSystem&) = delete;
    ScopedHardwareCounterSystem& operator=(const ScopedHardwareCounterSystem&) = delete;

private:
    const HardwareCounterSystem* Saved;
};

struct HardwareCounts {
    uint64_t Cycles = 0;
    uint64_t Instructions = 0;
};

// Both counters of the calling thread, opened on its first call; false
// when either cannot be opened or read.
bool ReadHardwareCounts(HardwareCounts& counts);

// "available", or "not available: " and why, as the exports' context says it.
std::string HardwareCountersState();
