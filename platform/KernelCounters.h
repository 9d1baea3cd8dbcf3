#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the kernel tells about the calling thread and the machine, read
// around a timed run and before a batch. Each reader is one system call or
// one file: cheap, never blocking, and never failing loudly, since a
// container may hide any of them. A value the system does not give is -1
// (or no text).

// The calling thread's involuntary context switches so far
// (getrusage(RUSAGE_THREAD)).
int64_t ThreadInvoluntaryContextSwitches();

// The processor time the calling thread has had so far, in nanoseconds
// (CLOCK_THREAD_CPUTIME_ID): the clock time it was switched out does not
// count.
int64_t ThreadCpuNanoseconds();

// The processor the calling thread runs on, in the kernel's numbering
// (sched_getcpu).
int32_t CurrentProcessorNumber();

// The calling thread's nice value; nullopt when it cannot be read.
std::optional<int> ThreadNiceValue();

// The whole text of a file under /proc or /sys; nullopt when it is
// missing or unreadable.
std::optional<std::string> ReadSystemFile(const std::string& path);
