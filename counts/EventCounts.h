#pragma once

#include "counts/CallgrindProfile.h"

#include <cstdint>

// The events of Callgrind's cache and branch simulation for one stretch of
// code, under Callgrind's own names.
struct EventCounts {
    uint64_t Ir = 0;    // instructions executed
    uint64_t Dr = 0;    // data reads
    uint64_t Dw = 0;    // data writes
    uint64_t I1mr = 0;  // first-level instruction cache misses
    uint64_t D1mr = 0;  // first-level data cache read misses
    uint64_t D1mw = 0;  // first-level data cache write misses
    uint64_t ILmr = 0;  // last-level misses of instruction fetches
    uint64_t DLmr = 0;  // last-level misses of data reads
    uint64_t DLmw = 0;  // last-level misses of data writes
    uint64_t Bc = 0;    // conditional branches
    uint64_t Bcm = 0;   // conditional branches mispredicted
    uint64_t Bi = 0;    // indirect branches (the candidate calls among them)
    uint64_t Bim = 0;   // indirect branches mispredicted

    bool operator==(const EventCounts&) const = default;
};

// The whole of a profile's counts; a profile without one of the events
// throws EProfileError.
EventCounts CountsOfProfile(const CallgrindProfile& profile);

// The usual estimate of the cycles those events cost: one per instruction,
// ten per mispredicted branch and per first-level miss, a hundred per
// last-level miss.
//   Ir + 10 (Bcm + Bim) + 10 (I1mr + D1mr + D1mw) + 100 (ILmr + DLmr + DLmw)
uint64_t EstimatedCycles(const EventCounts& counts);
inline constexpr const char* EstimatedCyclesFormula =
    "Ir + 10 (Bcm + Bim) + 10 (I1mr + D1mr + D1mw) + 100 (ILmr + DLmr + DLmw)";

uint64_t FirstLevelMisses(const EventCounts& counts);
uint64_t LastLevelMisses(const EventCounts& counts);
