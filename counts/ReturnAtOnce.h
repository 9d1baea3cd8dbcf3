#pragma once

#include <cstddef>
#include <cstdint>

// Gives 0 without reading anything, in exactly this many instructions.
extern "C" int32_t StrLCompReturnAtOnce(const char* Str1, const char* Str2, std::size_t MaxLen);
inline constexpr int ReturnAtOnceInstructions = 2;
