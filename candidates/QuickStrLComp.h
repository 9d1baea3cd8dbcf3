#pragma once

#include <cstdint>

// The reference comparison's exact values (see ReferenceStrLComp.h), found
// a word at a time: the oracle of the validation suite, whose strings are
// all terminated inside their buffers. It does not read what the reference
// reads: each string up to its terminator or its first MaxLen bytes,
// whichever comes first, and nothing when MaxLen is 0. Where a caller needs
// exactly the reference's reads, the reference stays.
int32_t QuickStrLComp(const char* Str1, const char* Str2, uint32_t MaxLen);
