#pragma once

#include <cstdint>

// The reference comparison, the oracle that every candidate is checked
// against. It returns exactly the unsigned difference of the last compared
// pair of bytes (Str1's minus Str2's, so -255 to +255), and it reads exactly
// what the reference copies read: Str2 up to and including its terminator or
// its first MaxLen bytes, always, even when the strings differ at once;
// Str1 only up to the pair where the comparison stops. Nothing is read when
// MaxLen is 0.
int32_t StrLComp(const char* Str1, const char* Str2, uint32_t MaxLen);

// The result reduced to -1, 0 or +1; results are compared only through it.
inline constexpr int32_t Sign(int32_t value)
{
    return (value > 0) - (value < 0);
}
