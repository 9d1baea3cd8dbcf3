#pragma once

#include <cstdint>

// The one process-wide pseudo-random source shared by validation and the
// benchmark: its state starts at 0 with the process and is never reseeded,
// so the strings of each command depend on every command run before it.
//
// A draw with range n advances the state to state * 134775813 + 1
// (mod 2^32) and yields the upper half of the 64-bit product state * n,
// a number from 0 to n - 1.
uint32_t RandomDraw(uint32_t range);

// The same recurrence on a state of the caller's, for work that must know
// the draws ahead of the source or away from it.
uint32_t RandomDrawFrom(uint32_t& state, uint32_t range);

// The state itself, for tests that need a known starting point or want to
// count draws (each draw advances it by one step of the recurrence).
uint32_t RandomState();
void SetRandomState(uint32_t state);
