#include "platform/CallgrindRequests.h"

#include <valgrind/callgrind.h>

namespace {

// Callgrind can only toggle its collection, so the state is kept here: a
// stop without a start must never switch it on.
bool Counting = false;

}  // namespace

bool RunningOnValgrind()
{
    return RUNNING_ON_VALGRIND != 0;
}

void StartCountingEvents()
{
    if (Counting)
        return;
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
    Counting = true;
}

void StopCountingEvents(const char* label)
{
    if (!Counting)
        return;
    CALLGRIND_TOGGLE_COLLECT;
    Counting = false;
    if (label)
        CALLGRIND_DUMP_STATS_AT(label);
    else
        CALLGRIND_ZERO_STATS;
}
