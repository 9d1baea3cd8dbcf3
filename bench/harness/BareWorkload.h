#pragma once

#include "candidates/StrLCompFunction.h"

#include <cstdint>
#include <vector>

// The benchmark's calls with nothing around them: the same strings, the
// same calls in the same order, through a function pointer held in a local,
// the string pointers taken from a plain array. What the runner costs on
// top of this is its overhead.
struct BareShape {
    int OuterFirst, OuterLast, InnerFirst, InnerLast;
    int32_t Repetitions;
};

template <uint32_t... MaxLengths>
void RunBareWorkload(TStrLCompFunction candidate, const std::vector<const char*>& strings, const BareShape& shape)
{
    const char* const* const entries = strings.data();
    for (int32_t repetition = 0; repetition < shape.Repetitions; ++repetition)
        for (int j = shape.OuterFirst; j <= shape.OuterLast; ++j)
            for (int k = shape.InnerFirst; k <= shape.InnerLast; ++k)
                (((void)candidate(entries[j], entries[k], MaxLengths), (void)candidate(entries[k], entries[j], MaxLengths)),
                 ...);
}
