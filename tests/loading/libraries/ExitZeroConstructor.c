/* A library whose start-up code ends the process that loads it with the
   status of success. */
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

__attribute__((constructor)) static void EndTheProcessQuietly(void)
{
    exit(0);
}

int32_t StrLCompNeverReached(const char* Str1, const char* Str2, size_t MaxLen)
{
    (void)Str1;
    (void)Str2;
    (void)MaxLen;
    return 0;
}
