/*
 * Supplies the ways of calling the current candidate, each reading the global function pointer at
 * call time so that a test can change candidates between calls, and maps table rows to
 * implementations.
 */
#include "CandidateCallers.h"

#if defined(__x86_64__)
extern "C" int32_t CallWithDirtyMaxLen(TStrLCompFunction function, const char* Str1,
                                       const char* Str2, uint32_t MaxLen);
#endif

const std::vector<CandidateCaller>& CandidateCallers()
{
    static const std::vector<CandidateCaller> callers = {
        {"through StrLCompFunction",
         [](const char* str1, const char* str2, uint32_t maxLen) {
             return StrLCompFunction(str1, str2, maxLen);
         }},
#if defined(__x86_64__)
        {"with garbage above MaxLen",
         [](const char* str1, const char* str2, uint32_t maxLen) {
             return CallWithDirtyMaxLen(StrLCompFunction, str1, str2, maxLen);
         }},
#endif
    };
    return callers;
}

Implementation ImplementationOfRow(int index)
{
    // Integer division by the four copies: row 5 gives 1, which is ByteLoop.
    return static_cast<Implementation>(index / 4);
}
