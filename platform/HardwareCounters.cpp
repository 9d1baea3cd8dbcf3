/*
 * Reads the calling thread's cycle and instruction counts through a replaceable pair of open and
 * read functions. Each thread opens its counters at first use and keeps them, or the error, in
 * thread-local storage. Replacing the system raises a shared generation number, which makes a
 * thread reopen its counters the next time it asks.
 */
#include "platform/HardwareCounters.h"

#include <cerrno>
#include <cstring>
#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

int KernelOpen(HardwareCounter counter)
{
    perf_event_attr attributes{};
    attributes.size = sizeof attributes;
    attributes.type = PERF_TYPE_HARDWARE;
    attributes.config = counter == HardwareCounter::Cycles ? PERF_COUNT_HW_CPU_CYCLES : PERF_COUNT_HW_INSTRUCTIONS;
    // Kernel and hypervisor work is left out, so the counts cover user-mode code.
    attributes.exclude_kernel = 1;
    attributes.exclude_hv = 1;
    // The arguments 0, -1 and -1 mean the calling thread, whichever processor it runs on, and no
    // counter group.
    const long descriptor = ::syscall(SYS_perf_event_open, &attributes, 0, -1, -1, PERF_FLAG_FD_CLOEXEC);
    // Failure is returned as a negative error code, so one int carries either result: EACCES, 13
    // on Linux, comes back as -13.
    return descriptor < 0 ? -errno : static_cast<int>(descriptor);
}

bool KernelRead(int descriptor, uint64_t& value)
{
    return ::read(descriptor, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

const HardwareCounterSystem Kernel{&KernelOpen, &KernelRead};
const HardwareCounterSystem* Current = &Kernel;
// Bumped whenever the system is replaced, so that every thread opens its
// counters again from the new one.
unsigned Generation = 0;

struct ThreadCounters {
    // Differs from the initial generation 0, so a thread's first request opens the counters.
    unsigned OpenedIn = ~0u;
    const HardwareCounterSystem* OpenedFrom = nullptr;
    int Cycles = -1;
    int Instructions = -1;
    int Error = 0;
};

thread_local ThreadCounters Counters;

const ThreadCounters& OpenedCounters()
{
    if (Counters.OpenedIn != Generation) {
        // The kernel's descriptors stay open for the thread's life; a
        // test's system hands out numbers of its own, which are not ours
        // to close.
        if (Counters.OpenedFrom == &Kernel)
            for (int descriptor : {Counters.Cycles, Counters.Instructions})
                if (descriptor >= 0)
                    ::close(descriptor);
        Counters = ThreadCounters{Generation, Current, Current->Open(HardwareCounter::Cycles),
                                  Current->Open(HardwareCounter::Instructions), 0};
        // Both counters are needed, so one failure marks the pair unusable, and the cycle
        // counter's error is the one reported. The error is kept, and opening is not tried again
        // until the generation changes.
        if (Counters.Cycles < 0)
            Counters.Error = -Counters.Cycles;
        else if (Counters.Instructions < 0)
            Counters.Error = -Counters.Instructions;
    }
    return Counters;
}

std::string Why(int error)
{
    switch (error) {
    case ENOENT:
    case EOPNOTSUPP:
        return "this processor (or its hypervisor) offers no hardware cycle and instruction counters";
    case EACCES:
    case EPERM:
        return "the system forbids them to this user (kernel.perf_event_paranoid)";
    case ENOSYS:
        return "this kernel has no perf_event_open";
    default:
        return std::string("perf_event_open failed: ") + std::strerror(error);
    }
}

}  // namespace

const HardwareCounterSystem& KernelHardwareCounters()
{
    return Kernel;
}

// Only the address of the system is kept, so it must outlive this scope. Nested scopes must end in
// reverse order for Saved to restore the right one.
ScopedHardwareCounterSystem::ScopedHardwareCounterSystem(const HardwareCounterSystem& system) : Saved(Current)
{
    Current = &system;
    ++Generation;
}

ScopedHardwareCounterSystem::~ScopedHardwareCounterSystem()
{
    Current = Saved;
    // Raised again rather than set back, so counters opened from the replaced system are not
    // mistaken for current ones.
    ++Generation;
}

bool ReadHardwareCounts(HardwareCounts& counts)
{
    const ThreadCounters& opened = OpenedCounters();
    if (opened.Error != 0)
        return false;
    // The two counters are read one after the other, and counts may be partly filled when the
    // result is false.
    return Current->Read(opened.Cycles, counts.Cycles) && Current->Read(opened.Instructions, counts.Instructions);
}

std::string HardwareCountersState()
{
    const ThreadCounters& opened = OpenedCounters();
    if (opened.Error != 0)
        return "not available: " + Why(opened.Error);
    // Opening can succeed while reading fails, so a trial read decides the answer.
    HardwareCounts counts;
    return ReadHardwareCounts(counts) ? "available" : "not available: the counters cannot be read";
}
