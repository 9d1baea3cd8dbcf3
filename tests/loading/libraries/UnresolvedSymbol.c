/* A library that needs a function no loaded library provides: the loader
   refuses it when every symbol is bound at load time. */
#include <stddef.h>
#include <stdint.h>

int32_t StrLCompHelperNobodyHas(const char* Str1, const char* Str2, size_t MaxLen);

int32_t StrLCompUnresolved(const char* Str1, const char* Str2, size_t MaxLen)
{
    return StrLCompHelperNobodyHas(Str1, Str2, MaxLen);
}
