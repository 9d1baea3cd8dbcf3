#pragma once

#include <cstdint>

// The high-resolution monotonic clock used for every timing in the tool.
// Counts are nanoseconds, so the frequency is 1,000,000,000 per second.
// Both return false when the clock cannot be read, as the callers report
// that failure in their own words.
bool QueryPerformanceFrequency(int64_t& frequency);
bool QueryPerformanceCounter(int64_t& count);
