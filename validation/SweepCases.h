#pragma once

#include <cstdint>

// The sweep that follows the fifteen tests for a candidate of the user's
// own: the two strings at every alignment, of every short length and a few
// long ones, with their first difference, its bytes and MaxLen picked per
// case, and each string either well inside readable memory, ending right
// before an inaccessible page, or starting right after one. The cases are
// numbered through and a case is worked out from its number alone, so a
// failing case can be checked again and named exactly. Nothing here draws
// from the pseudo-random source.

// Where the strings lie. Ending at a page end means that the last byte the
// comparison may read (the terminator, or byte MaxLen - 1 where MaxLen ends
// the comparison first) is the last byte before an inaccessible page.
enum class SweepPlacement : uint8_t { Inside, Str1AtPageEnd, Str2AtPageEnd, BothAtPageEnd, BothAtPageStart };

inline constexpr uint32_t NoDifference = UINT32_MAX;

struct SweepCase {
    SweepPlacement Placement;
    // Offsets from a 64-byte boundary; where a string ends at a page end its
    // offset follows from its length and is left 0 here.
    uint32_t Align1;
    uint32_t Align2;
    // Both strings have Length bytes before their terminators, the same bytes
    // up to the first difference, if any: Byte1 in Str1 and Byte2 in Str2 at
    // Difference (one of them may be the terminator, which then shortens that
    // string).
    uint32_t Length;
    uint32_t Difference;  // NoDifference when the strings are equal
    unsigned char Byte1;
    unsigned char Byte2;
    uint32_t MaxLen;

    // Where each string's terminator lies.
    uint32_t Terminator1() const;
    uint32_t Terminator2() const;
    // How many bytes of each string the comparison may read: up to its
    // terminator and never MaxLen bytes or more.
    uint32_t Readable1() const;
    uint32_t Readable2() const;
    // The sign of the reference's result: the strings are built so that it
    // follows from the case.
    int ExpectedSign() const;
};

// The number of cases, and case number `index` (0 to SweepCaseCount() - 1).
int64_t SweepCaseCount();
SweepCase SweepCaseAt(int64_t index);

// The byte of both strings at `position` where no difference or terminator
// lies: never 0, and every other value turns up.
unsigned char SweepPatternByte(uint32_t position);

// The cases in runs that a worker checks at a time, in increasing order,
// each of about the same cost.
struct SweepChunk {
    int64_t First;
    int64_t Count;
};
int SweepChunkCount();
SweepChunk SweepChunkAt(int chunk);

// The longest string of the sweep.
inline constexpr uint32_t LongestSweepLength = 65536;
