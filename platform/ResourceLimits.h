#pragma once

#include <functional>
#include <string>

// The limits on memory and open files that the run was started with, as a
// message can name them: "address space 100000 kB, open files 8". Limits
// that are not set are left out; open files are always named.
std::string ResourceLimitsText();

// How work that ran on its own in a child process ended: done, or the
// problem in words: the message of the Exception it threw, or how the child
// ended otherwise.
struct IsolatedEnd {
    bool Done = false;
    std::string Problem;
};

// Work that can end the process it runs in when memory or descriptors are
// short - a toolkit that aborts when it cannot open a descriptor, or
// faults while it unwinds from an allocation that failed - runs in a child
// process, so that the run survives it and says what was short. The child
// starts with a copy of this process but only the calling thread, so the
// work must not need another thread's locks. The child ignores interrupts
// (this process decides about them), ends when this process ends and has no
// time limit.
IsolatedEnd RunIsolated(const std::function<void()>& work);
