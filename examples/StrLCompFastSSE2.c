/* The fast SSE2 candidate: sixteen bytes a step (see StrLCompFastBody.h).
   Every x86-64 processor has SSE2, and so has every i386 one this tool
   still meets. */
#include <emmintrin.h>
#include <stdint.h>

/* A byte that differs becomes 0 by the minimum with the all-zero result of
   its comparison; a byte that is equal keeps its value, so a zero byte of
   the result marks both a difference and the terminator. */
__attribute__((target("sse2"), no_sanitize_address)) static inline uint32_t StopsSse2(const unsigned char* a, const unsigned char* b)
{
    const __m128i x = _mm_loadu_si128((const __m128i*)a);
    const __m128i y = _mm_loadu_si128((const __m128i*)b);
    const __m128i kept = _mm_min_epu8(x, _mm_cmpeq_epi8(x, y));
    return (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(kept, _mm_setzero_si128()));
}

#define FAST_NAME StrLCompFastSSE2
#define FAST_TARGET "sse2"
#define FAST_WIDTH 16u
#define FAST_STOPS StopsSse2
#include "StrLCompFastBody.h"
