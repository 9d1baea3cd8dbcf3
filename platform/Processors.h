#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// The logical processors that the system has online, and worker threads
// bound to one of them.
//
// Logical processor i is the i-th online processor in the kernel's
// numbering, so a system with processors taken offline still counts its
// processors from 0 to OnlineProcessorCount() - 1 without gaps.

uint32_t OnlineProcessorCount();

// One worker thread, bound to its logical processor before its first
// instruction runs. The handle is always closed by the destructor: a worker
// that has ended is reaped, one still running is detached, and its work
// (with everything the work holds) lives on until it ends.
class BoundThread {
public:
    // Starts `work` on logical processor `processor`. Raises EOSError with
    // the system's code when the thread cannot be created or bound there
    // (for example a processor that is not online).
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
