#include "candidates/QuickStrLComp.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

int32_t QuickStrLComp(const char* Str1, const char* Str2, uint32_t MaxLen)
{
    if (MaxLen == 0)
        return 0;
    // Both terminators lie inside the compared range, so the first
    // differing pair in it, if any, is where the reference stops too; with
    // none, the reference stops at an equal pair.
    const std::size_t range =
        std::min({std::size_t{MaxLen}, strnlen(Str1, MaxLen) + 1, strnlen(Str2, MaxLen) + 1});
    const auto* str1 = reinterpret_cast<const unsigned char*>(Str1);
    const auto* str2 = reinterpret_cast<const unsigned char*>(Str2);
    std::size_t at = 0;
    for (; at + sizeof(uint64_t) <= range; at += sizeof(uint64_t)) {
        uint64_t word1, word2;
        std::memcpy(&word1, str1 + at, sizeof word1);
        std::memcpy(&word2, str2 + at, sizeof word2);
        if (word1 != word2) {
            // x86 is little-endian: the lowest differing bit lies in the
            // first differing byte.
            at += static_cast<std::size_t>(__builtin_ctzll(word1 ^ word2)) / 8;
            return int32_t{str1[at]} - int32_t{str2[at]};
        }
    }
    for (; at < range; ++at)
        if (str1[at] != str2[at])
            return int32_t{str1[at]} - int32_t{str2[at]};
    return 0;
}
