/* The fast AVX2 candidate: thirty-two bytes a step (see
   StrLCompFastBody.h). Not every processor has AVX2, so the library must
   load and the candidate must run everywhere: the name is resolved once,
   when the library is loaded, to the AVX2 body where the processor has
   AVX2 and to the SSE2 one where it has not. */
#include <immintrin.h>
#include <stdint.h>

#include "StrLCompCandidate.h"

int32_t StrLCompFastSSE2(const char* Str1, const char* Str2, size_t MaxLen);

/* As StopsSse2: the minimum with the comparison turns a difference into a
   zero byte, like the terminator. */
__attribute__((target("avx2"), no_sanitize_address)) static inline uint32_t StopsAvx2(const unsigned char* a, const unsigned char* b)
{
    const __m256i x = _mm256_loadu_si256((const __m256i*)a);
    const __m256i y = _mm256_loadu_si256((const __m256i*)b);
    const __m256i kept = _mm256_min_epu8(x, _mm256_cmpeq_epi8(x, y));
    return (uint32_t)_mm256_movemask_epi8(_mm256_cmpeq_epi8(kept, _mm256_setzero_si256()));
}

#define FAST_NAME FastAvx2Body
#define FAST_LINKAGE static
#define FAST_TARGET "avx2"
#define FAST_WIDTH 32u
#define FAST_STOPS StopsAvx2
#include "StrLCompFastBody.h"

/* Runs while the library's relocations are applied, before a sanitizer's
   run-time may be ready: nothing in it is instrumented. */
__attribute__((no_sanitize_address, no_sanitize("undefined"))) static StrLCompCandidate ChooseFastAvx2(void)
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? &FastAvx2Body : &StrLCompFastSSE2;
}

int32_t StrLCompFastAVX2(const char* Str1, const char* Str2, size_t MaxLen) __attribute__((ifunc("ChooseFastAvx2")));
