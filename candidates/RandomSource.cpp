/*
 * Advances one recurrence on either the shared state or the caller's, without locking.
 */
#include "candidates/RandomSource.h"

namespace {
uint32_t State = 0;
}

uint32_t RandomDrawFrom(uint32_t& state, uint32_t range)
{
    state = state * 134775813u + 1u;
    // A state of 2^31 with range 10 yields 5.
    return static_cast<uint32_t>((static_cast<uint64_t>(state) * range) >> 32);
}

uint32_t RandomDraw(uint32_t range)
{
    return RandomDrawFrom(State, range);
}

uint32_t RandomState()
{
    return State;
}

void SetRandomState(uint32_t state)
{
    State = state;
}
