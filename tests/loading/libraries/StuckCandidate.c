/* A candidate whose every call waits for ever (and costs no processor time
   while it waits): it never reaches the end of a round. */
#include <stddef.h>
#include <stdint.h>
#include <unistd.h>

int32_t StrLCompStuck(const char* Str1, const char* Str2, size_t MaxLen)
{
    (void)Str1;
    (void)Str2;
    (void)MaxLen;
    for (;;)
        pause();
}
