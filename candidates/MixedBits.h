#pragma once

#include <cstdint>

// A well-mixed 64-bit value for each input, neighbouring inputs giving
// unrelated values: fixed sequences that look random without drawing from
// the pseudo-random source, whose draws every later command depends on.
inline uint64_t MixedBits(uint64_t value)
{
    value += 0x9E3779B97F4A7C15u;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9u;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBu;
    return value ^ (value >> 31);
}
