/* The wrong-examples library: candidates that look right and are not, to
   show what the sweep after the fifteen tests is for. Each passes the
   fifteen tests, whose strings all start at the same alignment and lie far
   from any unreadable memory, and each fails the sweep:

     ./run.sh --candidates=build/examples/libstrlcomp-wrong-examples.so /V

   They are written in plain C to be easy to read; the mistakes are the ones
   that hand-written vector and word-at-a-time routines make. All return at
   once when given the same string twice, as many routines do. */
#include "StrLCompCandidate.h"

#include <stdint.h>

/* Sixteen bytes of each string at a time, then the pairs of that block one
   by one. Quick, and wrong: the block is read whole even where the string
   ends inside it, so up to fifteen bytes past the terminator (or past byte
   MaxLen - 1) are read. Where those bytes lie on the next page and that page
   is not readable, the routine crashes, although every byte it was allowed
   to read was there. The sweep places strings so that their last byte is
   the last one before an unreadable page, and reports the fault, how far
   past which string it read, and the instruction that did. (The reads are
   deliberate, so they are kept from the address sanitizer.) */
__attribute__((no_sanitize_address))
int32_t StrLCompWrongPageEnd(const char* Str1, const char* Str2, size_t MaxLen)
{
    const uint32_t bound = (uint32_t)MaxLen;
    if (Str1 == Str2)
        return 0;
    for (uint32_t block = 0; block < bound; block += 16) {
        unsigned char bytes1[16];
        unsigned char bytes2[16];
        __builtin_memcpy(bytes1, Str1 + block, 16);
        __builtin_memcpy(bytes2, Str2 + block, 16);
        for (uint32_t i = 0; i < 16 && block + i < bound; ++i) {
            if (bytes1[i] != bytes2[i])
                return (int32_t)bytes1[i] - (int32_t)bytes2[i];
            if (bytes1[i] == 0)
                return 0;
        }
    }
    return 0;
}

/* Compares byte by byte until Str1 reaches an 8-byte boundary, then eight
   pairs at a time. Where both strings reach the boundary together, as in
   the fifteen tests, all is well. Where their alignments differ, the words
   of Str2 must be put together from two loads, and this routine's version
   of that path starts one byte too late: the pair at which Str1 becomes
   aligned is never compared. Two strings that differ only there compare
   equal. The sweep crosses all 64 alignments of each string and finds it. */
int32_t StrLCompWrongAlignment(const char* Str1, const char* Str2, size_t MaxLen)
{
    const unsigned char* s1 = (const unsigned char*)Str1;
    const unsigned char* s2 = (const unsigned char*)Str2;
    const uint32_t bound = (uint32_t)MaxLen;
    uint32_t i = 0;
    if (s1 == s2)
        return 0;
    while (i < bound && ((uintptr_t)(s1 + i) & 7) != 0) {
        if (s1[i] != s2[i])
            return (int32_t)s1[i] - (int32_t)s2[i];
        if (s1[i] == 0)
            return 0;
        ++i;
    }
    /* The mistake: the misaligned path steps over the first aligned pair. */
    if (i > 0 && (((uintptr_t)s1 ^ (uintptr_t)s2) & 7) != 0 && i < bound && s1[i] != 0 && s2[i] != 0)
        ++i;
    for (; i < bound; ++i) {
        if (s1[i] != s2[i])
            return (int32_t)s1[i] - (int32_t)s2[i];
        if (s1[i] == 0)
            return 0;
    }
    return 0;
}

/* Counts its place in 16 bits, as code first written for short strings
   often does. After byte 65535 the count wraps around to 0 and the routine
   starts over at the first byte, so two strings that agree on their first
   65536 bytes are compared for ever: it never returns. The fifteen tests
   never go past 2001 bytes; the sweep's 64 KiB strings find it, and the
   tool, which runs a loaded candidate in a child process with a time limit,
   reports that the call did not return, with the case. (The reads are
   volatile, so that the compiler keeps the loop as written.) */
int32_t StrLCompWrongLongLoop(const char* Str1, const char* Str2, size_t MaxLen)
{
    const volatile unsigned char* s1 = (const volatile unsigned char*)Str1;
    const volatile unsigned char* s2 = (const volatile unsigned char*)Str2;
    const uint32_t bound = (uint32_t)MaxLen;
    if (Str1 == Str2)
        return 0;
    for (uint16_t i = 0; i < bound; ++i) {
        if (s1[i] != s2[i])
            return (int32_t)s1[i] - (int32_t)s2[i];
        if (s1[i] == 0)
            return 0;
    }
    return 0;
}
