/* A library of candidates that go wrong in the ways a user's may: one
   faults on every call, one repeats a built-in name, one is data. */
#include <stddef.h>
#include <stdint.h>

static volatile uintptr_t StrayAddress = 16;

int32_t StrLCompFaultRead(const char* Str1, const char* Str2, size_t MaxLen)
{
    (void)Str1;
    (void)Str2;
    (void)MaxLen;
    /* The unmapped first page, as a candidate with a stray pointer reads. */
    return *(const volatile char*)StrayAddress;
}

int32_t StrLCompRTL_a(const char* Str1, const char* Str2, size_t MaxLen)
{
    (void)Str1;
    (void)Str2;
    (void)MaxLen;
    return 0;
}

const char StrLCompTable[16] = "not code";
