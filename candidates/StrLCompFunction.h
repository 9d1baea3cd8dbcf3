#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A candidate entry point: compares two zero-terminated byte strings over at
// most MaxLen characters; only the sign of the result carries meaning.
// The calling convention is the platform's C convention (System V on
// x86-64, cdecl on i386).
//
// MaxLen is a 32-bit count, but it travels as a whole machine word: the C
// library's own routines (strncmp) and many loaded candidates take a size_t
// count and read the whole register, while on x86-64 the upper half of a
// 32-bit argument is left undefined by the calling convention. Widening at
// the call defines it (zero); the built-in copies read only the low half.
extern "C" {
typedef int32_t (*TStrLCompFunction)(const char* Str1, const char* Str2, std::size_t MaxLen);
}

// The current candidate. Every call of a candidate goes through this one
// pointer, so every candidate, built in or loaded, is reached by the same indirect call.
extern TStrLCompFunction StrLCompFunction;

// The last hexadecimal digit of the entry address, upper case: the address
// modulo 16 as one character, taken from the live pointer each time.
std::string AlignmentDigit(TStrLCompFunction function);
