#pragma once

#include <cstddef>
#include <cstdint>

// While a candidate runs in a child process, each call of it notes first,
// in a slot of its thread, what it is called with, so that the call under
// way can be named when the child has to end: the thread that calls exit()
// or abort() names its own, and at the time limit the call that stays busy
// is named. In the tool's own process nothing is noted.

struct NotedCall {
    int Part = -1;             // the suite's part, -1 outside the fifteen tests
    int64_t SweepCase = -1;    // the sweep's case, -1 outside the sweep
    const char* Str1 = nullptr;
    const char* Str2 = nullptr;
    std::size_t MaxLen = 0;
};

// From now on, calls are noted (in the child, before the first call).
void StartNotingCalls();

namespace calls_in_flight {
extern bool Noting;
void Start(const char* str1, const char* str2, std::size_t maxLen, int64_t sweepCase);
void End();
}  // namespace calls_in_flight

inline void NoteCallStart(const char* str1, const char* str2, std::size_t maxLen, int64_t sweepCase = -1)
{
    if (calls_in_flight::Noting)
        calls_in_flight::Start(str1, str2, maxLen, sweepCase);
}

inline void NoteCallEnd()
{
    if (calls_in_flight::Noting)
        calls_in_flight::End();
}

// The call under way on the calling thread; false when there is none.
bool CallOfThisThread(NotedCall& call);

// The call that has not moved on over a short look (it waits that long),
// the one of the earliest part or case when several have not, as a run on
// one thread would have stopped there; false when every call moves on.
bool StuckCall(NotedCall& call);
