/* The plain C candidate of the example library: one byte pair per step. */
#include "StrLCompCandidate.h"

int32_t StrLCompExampleC(const char* Str1, const char* Str2, size_t MaxLen)
{
    const unsigned char* s1 = (const unsigned char*)Str1;
    const unsigned char* s2 = (const unsigned char*)Str2;
    for (; MaxLen > 0; --MaxLen, ++s1, ++s2) {
        if (*s1 != *s2)
            return (int32_t)*s1 - (int32_t)*s2;
        if (*s1 == 0)
            return 0;
    }
    return 0;
}
