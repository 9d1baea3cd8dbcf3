#pragma once

#include <cstddef>
#include <cstdint>

// The four byte-loop copies and the four pointer-difference copies
// (StrLCompXQZUnit.S): each implementation the same code at four
// alignments; each reads only the low 32 bits of MaxLen. Each _End label
// marks the byte after a copy's code, so the copies can be compared byte
// for byte.
extern "C" {
int32_t StrLComp_XQZ_PAS_1_a(const char* Str1, const char* Str2, std::size_t MaxLen);
int32_t StrLComp_XQZ_PAS_1_b(const char* Str1, const char* Str2, std::size_t MaxLen);
int32_t StrLComp_XQZ_PAS_1_c(const char* Str1, const char* Str2, std::size_t MaxLen);
int32_t StrLComp_XQZ_PAS_1_d(const char* Str1, const char* Str2, std::size_t MaxLen);
int32_t StrLComp_XQZ_IA32_1_a(const char* Str1, const char* Str2, std::size_t MaxLen);
int32_t StrLComp_XQZ_IA32_1_b(const char* Str1, const char* Str2, std::size_t MaxLen);
int32_t StrLComp_XQZ_IA32_1_c(const char* Str1, const char* Str2, std::size_t MaxLen);
int32_t StrLComp_XQZ_IA32_1_d(const char* Str1, const char* Str2, std::size_t MaxLen);

extern const unsigned char StrLComp_XQZ_PAS_1_a_End[];
extern const unsigned char StrLComp_XQZ_PAS_1_b_End[];
extern const unsigned char StrLComp_XQZ_PAS_1_c_End[];
extern const unsigned char StrLComp_XQZ_PAS_1_d_End[];
extern const unsigned char StrLComp_XQZ_IA32_1_a_End[];
extern const unsigned char StrLComp_XQZ_IA32_1_b_End[];
extern const unsigned char StrLComp_XQZ_IA32_1_c_End[];
extern const unsigned char StrLComp_XQZ_IA32_1_d_End[];
}
