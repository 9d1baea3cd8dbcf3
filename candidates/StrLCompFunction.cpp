/*
 * Holds the current candidate's pointer, null until one is chosen, and derives the alignment digit
 * from an entry address.
 */
#include "candidates/StrLCompFunction.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

TStrLCompFunction StrLCompFunction = nullptr;

std::string AlignmentDigit(TStrLCompFunction function)
{
    char text[2 * sizeof(std::uintptr_t) + 1];
    std::snprintf(text, sizeof text, "%08" PRIXPTR, reinterpret_cast<std::uintptr_t>(function));
    return std::string(1, text[std::strlen(text) - 1]);
}
