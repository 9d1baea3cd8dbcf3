#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The three process-wide string tables the sub-benchmarks compare. They are
// released by static destruction when the program ends.
// Every entry is a byte string without a zero byte inside; c_str() hands it
// to a candidate zero-terminated, and an empty entry as a single zero byte.
using TBenchStrings = std::vector<std::string>;

inline constexpr int BenchStrings1Count = 80;
inline constexpr int BenchStrings2Count = 100;
inline constexpr int BenchStrings3Count = 80;

// Fixed texts (lengths 0 to 80: runs of one letter, case variants, shared
// prefixes, bytes above 0x7F).
extern TBenchStrings BenchStrings1;
// Random texts, each entry a prefix of every later one; rebuilt by every
// run of the second sub-benchmark.
extern TBenchStrings BenchStrings2;
// Name-like texts of one to three words, many sharing their first word.
extern TBenchStrings BenchStrings3;

// Start-up: sizes the three tables (all entries empty) and assigns the
// fixed texts of the first and the third. The second stays empty until
// it is built.
void FillBenchStrings();

// Entry 1 becomes "S", and each entry from 2 on is its predecessor plus one
// byte drawn from the shared pseudo-random source (a drawn 0 becomes 'X',
// so no entry holds a zero byte). Takes exactly 98 draws; entry 0 is left
// as it is. The table must have been sized by FillBenchStrings.
void BuildBenchStrings2();


// The table BuildBenchStrings2 would make with the shared source in
// `state` (entry 0 empty), built with draws of its own: the shared source
// and table stay as they are.
TBenchStrings BenchStrings2From(uint32_t state);
