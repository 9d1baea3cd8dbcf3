/* Candidates that never come back or end the process that calls them, each
   on its very first call, so that a run reaches them at once. */
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

int32_t StrLCompTestHangs(const char* Str1, const char* Str2, size_t MaxLen)
{
    (void)Str1;
    (void)Str2;
    (void)MaxLen;
    for (;;)
        pause(); /* never returns, and costs no processor time */
}

int32_t StrLCompTestAborts(const char* Str1, const char* Str2, size_t MaxLen)
{
    (void)Str1;
    (void)Str2;
    (void)MaxLen;
    abort();
}

int32_t StrLCompTestExits(const char* Str1, const char* Str2, size_t MaxLen)
{
    (void)Str1;
    (void)Str2;
    (void)MaxLen;
    exit(0);
}
