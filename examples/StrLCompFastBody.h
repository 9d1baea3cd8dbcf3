/* The body of the fast examples, written once for any vector width. The
   file that includes it defines

     FAST_NAME           the function's name
     FAST_TARGET         the instruction set, as GCC's target attribute
     FAST_WIDTH          bytes per vector (16 or 32)
     FAST_STOPS(a, b)    a bit mask of the vector's positions at which the
                         strings differ or a's byte is 0 (loads unaligned)

   and may define FAST_LINKAGE as static for a body that is not exported.

   Each step compares a whole vector of both strings. A vector load may read
   past a string's terminator, which is harmless as long as it stays in the
   page the terminator lies in: no load crosses a page end. Where the next
   vector of either string would, the bytes up to that page end are compared
   one by one, each read only after the one before it was found equal and
   not 0, so nothing past the terminator in the next page is touched. The
   reads past the terminator are deliberate, so they are kept from the
   address sanitizer. */
#include "StrLCompCandidate.h"

#include <stdint.h>

#define FAST_PAGE 4096u
#ifndef FAST_LINKAGE
#define FAST_LINKAGE
#endif

FAST_LINKAGE __attribute__((target(FAST_TARGET), no_sanitize_address)) int32_t FAST_NAME(const char* Str1, const char* Str2, size_t MaxLen)
{
    const unsigned char* a = (const unsigned char*)Str1;
    const unsigned char* b = (const unsigned char*)Str2;
    /* Most comparisons of names and words are decided by the first byte,
       which is read alone before any vector is set up. */
    if (MaxLen == 0 || a[0] != b[0] || a[0] == 0)
        return MaxLen == 0 ? 0 : (int32_t)a[0] - (int32_t)b[0];
    /* The vectors start at the first byte again: a string's start is where
       its allocation is aligned, so loads from there cross fewer cache
       lines. */
    size_t done = 0;
    while (done < MaxLen) {
        const size_t inPageA = FAST_PAGE - ((uintptr_t)(a + done) & (FAST_PAGE - 1));
        const size_t inPageB = FAST_PAGE - ((uintptr_t)(b + done) & (FAST_PAGE - 1));
        const size_t room = inPageA < inPageB ? inPageA : inPageB;
        if (room >= FAST_WIDTH) {
            /* The vectors that fit in both pages, with no page arithmetic
               between them. */
            const size_t end = done + room / FAST_WIDTH * FAST_WIDTH;
            do {
                const size_t left = MaxLen - done;
                uint32_t stops = FAST_STOPS(a + done, b + done);
                if (left < FAST_WIDTH)
                    stops &= ((uint32_t)1 << left) - 1;
                if (stops) {
                    const size_t at = done + (size_t)__builtin_ctz(stops);
                    return (int32_t)a[at] - (int32_t)b[at];
                }
                if (left <= FAST_WIDTH)
                    return 0;
                done += FAST_WIDTH;
            } while (done < end);
            continue;
        }
        const size_t left = MaxLen - done;
        for (const size_t stop = done + (left < room ? left : room); done < stop; ++done) {
            if (a[done] != b[done])
                return (int32_t)a[done] - (int32_t)b[done];
            if (a[done] == 0)
                return 0;
        }
    }
    return 0;
}
