#pragma once

// Hardware counters as a machine that grants none gives them: every open is
// refused, and a read (which nothing may try then) fails the test.
#include "platform/HardwareCounters.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>

inline int RefusedOpen(HardwareCounter)
{
    return -ENOENT;
}

inline bool NeverRead(int, uint64_t&)
{
    ADD_FAILURE() << "a counter that never opened was read";
    return false;
}
