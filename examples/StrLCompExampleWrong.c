/* The deliberately wrong candidate of the example library, for trying the
   failure report: it ignores the case of ASCII letters, so "a" and "A"
   compare equal where the reference finds them 32 apart. */
#include "StrLCompCandidate.h"

static int Folded(unsigned char byte)
{
    return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte;
}

int32_t StrLCompExampleWrong(const char* Str1, const char* Str2, size_t MaxLen)
{
    const unsigned char* s1 = (const unsigned char*)Str1;
    const unsigned char* s2 = (const unsigned char*)Str2;
    for (; MaxLen > 0; --MaxLen, ++s1, ++s2) {
        const int difference = Folded(*s1) - Folded(*s2);
        if (difference != 0)
            return difference;
        if (*s1 == 0)
            return 0;
    }
    return 0;
}
