#include "candidates/RandomSource.h"

namespace {
uint32_t State = 0;
}

uint32_t RandomDraw(uint32_t range)
{
    State = State * 134775813u + 1u;
    return static_cast<uint32_t>((static_cast<uint64_t>(State) * range) >> 32);
}

uint32_t RandomState()
{
    return State;
}

void SetRandomState(uint32_t state)
{
    State = state;
}
