#pragma once

// The pattern the buffer tests start from: "A", then the codes 1 to 254,
// then the terminator in the last byte.
inline constexpr int PatternSize = 256;

using PatternBuffer = char[PatternSize];

inline void FillPattern(PatternBuffer& buffer)
{
    buffer[0] = 'A';
    for (int i = 1; i < PatternSize - 1; ++i)
        buffer[i] = static_cast<char>(i);
    buffer[PatternSize - 1] = 0;
}
