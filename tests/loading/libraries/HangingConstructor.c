/* A library whose start-up code never returns (and costs no processor time
   while it waits). */
#include <stddef.h>
#include <stdint.h>
#include <unistd.h>

__attribute__((constructor)) static void NeverReturn(void)
{
    for (;;)
        pause();
}

int32_t StrLCompNeverReached(const char* Str1, const char* Str2, size_t MaxLen)
{
    (void)Str1;
    (void)Str2;
    (void)MaxLen;
    return 0;
}
