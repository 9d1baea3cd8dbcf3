#pragma once

#include <cstdint>
#include <string_view>

// Where a processor's time went since boot, from the kernel's /proc/stat,
// in the kernel's clock ticks (USER_HZ, usually 100 a second).
struct ProcessorTimes {
    int64_t Interrupt = -1;  // hard and soft interrupts
    int64_t Steal = -1;      // taken by the host of a virtual machine
    int64_t Total = -1;      // every kind of time, idle included
    bool Known() const { return Total >= 0; }
};

// The line "cpuN" of processor N, or the machine's sum (the line "cpu")
// for processor -1. Unknown when the text has no such line or the line is
// not a list of numbers. Fields that older kernels lack count as zero.
ProcessorTimes ParseProcessorTimes(std::string_view procStat, int32_t processor);
