/*
 * Copies a string without its terminator into a fixed array, keeping OutcomeStringCapacity bytes
 * when they hold no zero.
 */
#include "validation/ValidationOutcome.h"

#include <cstring>

void KeepValidationString(ValidationString& kept, const char* str)
{
    const void* end = std::memchr(str, 0, OutcomeStringCapacity);
    kept.Length = end ? static_cast<uint32_t>(static_cast<const char*>(end) - str)
                      : static_cast<uint32_t>(OutcomeStringCapacity);
    std::memcpy(kept.Bytes, str, kept.Length);
}
