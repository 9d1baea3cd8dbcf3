#pragma once

#include <cstdint>
#include <string>

// A candidate entry point: compares two zero-terminated byte strings over at
// most MaxLen characters; only the sign of the result carries meaning.
// The calling convention is the platform's C convention (System V on
// x86-64, cdecl on i386).
extern "C" {
typedef int32_t (*TStrLCompFunction)(const char* Str1, const char* Str2, uint32_t MaxLen);
}

// The current candidate. Every call of a candidate goes through this one
// pointer, so all twelve copies are reached by the same indirect call.
extern TStrLCompFunction StrLCompFunction;

// The last hexadecimal digit of the entry address, upper case: the address
// modulo 16 as one character, taken from the live pointer each time.
std::string AlignmentDigit(TStrLCompFunction function);
