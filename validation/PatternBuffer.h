#pragma once

// The pattern the buffer tests start from: "A", then the codes 1 to 254,
// then the terminator in the last byte.
inline constexpr int PatternSize = 256;

// Every buffer of the suite starts on the same boundary, wherever its frame
// lies, so that a candidate that reads by whole words meets the same
// alignments in every run, on whichever thread a part runs.
inline constexpr int SuiteBufferAlignment = 64;

using PatternBuffer = char[PatternSize];

inline void FillPattern(PatternBuffer& buffer)
{
    buffer[0] = 'A';
    for (int i = 1; i < PatternSize - 1; ++i)
        buffer[i] = static_cast<char>(i);
    buffer[PatternSize - 1] = 0;
}
