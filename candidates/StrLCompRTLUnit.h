#pragma once

#include <cstddef>
#include <cstdint>

// The four reference copies (StrLCompRTLUnit.S): the same code at four
// alignments; each reads only the low 32 bits of MaxLen. Each _End label
// marks the byte after a copy's code, so the copies can be compared byte
// for byte.
extern "C" {
int32_t StrLCompRTL_a(const char* Str1, const char* Str2, std::size_t MaxLen);
int32_t StrLCompRTL_b(const char* Str1, const char* Str2, std::size_t MaxLen);
int32_t StrLCompRTL_c(const char* Str1, const char* Str2, std::size_t MaxLen);
int32_t StrLCompRTL_d(const char* Str1, const char* Str2, std::size_t MaxLen);

extern const unsigned char StrLCompRTL_a_End[];
extern const unsigned char StrLCompRTL_b_End[];
extern const unsigned char StrLCompRTL_c_End[];
extern const unsigned char StrLCompRTL_d_End[];
}
