#include "candidates/ReferenceStrLComp.h"

#include <cstddef>

namespace {

// The number of bytes of Str2 up to and including its terminator, at most
// limit (limit > 0). Every byte is tested before the next one is read, so
// nothing past the terminator is touched; the unrolled body only spares the
// bound check on seven of every eight bytes.
std::size_t ScannedLength(const unsigned char* str, std::size_t limit)
{
    std::size_t length = 0;
    while (limit - length >= 8) {
        for (int i = 0; i < 8; ++i)
            if (str[length++] == 0)
                return length;
    }
    while (length < limit)
        if (str[length++] == 0)
            break;
    return length;
}

}  // namespace

int32_t StrLComp(const char* Str1, const char* Str2, uint32_t MaxLen)
{
    if (MaxLen == 0)
        return 0;
    const auto* str1 = reinterpret_cast<const unsigned char*>(Str1);
    const auto* str2 = reinterpret_cast<const unsigned char*>(Str2);
    const std::size_t length = ScannedLength(str2, MaxLen);
    // Stop at the first differing pair or at the last of the scanned pairs;
    // that pair's difference is the result (0 when it is equal).
    std::size_t last = 0;
    while (last + 1 < length && str1[last] == str2[last])
        ++last;
    return int32_t{str1[last]} - int32_t{str2[last]};
}
