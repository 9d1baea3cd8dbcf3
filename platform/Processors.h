#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The logical processors that the system has online, and worker threads
// bound to one of them.
//
// Logical processor i is the i-th online processor in the kernel's
// numbering, so a system with processors taken offline still counts its
// processors from 0 to OnlineProcessorCount() - 1 without gaps.

uint32_t OnlineProcessorCount();

// The logical processors this process may run on, ascending: those of the
// online ones that its affinity mask holds, which `taskset` or a cgroup's
// cpuset may narrow to a few, not necessarily processor 0. All online
// processors when the mask cannot be read.
std::vector<uint32_t> UsableProcessors();

// The initial APIC identifier that the kernel recorded for logical
// processor `processor` when it brought it up (its "initial apicid" in
// /proc/cpuinfo): what the processor's own identification query answers
// there, known also for processors that this process may not use. Empty
// when the kernel does not list it.
std::optional<uint32_t> KernelInitialApicId(uint32_t processor);

// One worker thread, bound to its logical processor before its first
// instruction runs. The handle is always closed by the destructor: a worker
// that has ended is reaped, one still running is detached, and its work
// (with everything the work holds) lives on until it ends.
class BoundThread {
public:
    // Starts `work` on logical processor `processor`. Raises EOSError with
    // the system's code when the thread cannot be created or bound there
    // (EINVAL for a processor that is not online or not usable).
    BoundThread(uint32_t processor, std::function<void()> work);
    ~BoundThread();
    BoundThread(const BoundThread&) = delete;
    BoundThread& operator=(const BoundThread&) = delete;

    // Waits until the worker has ended, at the latest until `deadline`.
    // Raises EOSError (code ETIMEDOUT when it is still running then).
    void JoinBefore(std::chrono::steady_clock::time_point deadline);

private:
    unsigned long Handle = 0;
    bool Open = false;
};
