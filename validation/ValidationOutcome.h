#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What one run of the suite found, kept in fixed arrays: it is filled while
// a fault may still leave the checks by a jump that skips every destructor,
// and it is copied freely afterwards.

// The longest string the suite compares has 2001 characters (the growing
// strings); its terminator is not kept.
inline constexpr std::size_t OutcomeStringCapacity = 2048;

struct ValidationString {
    char Bytes[OutcomeStringCapacity];
    uint32_t Length;

    std::string_view View() const { return {Bytes, Length}; }
};

// The first check that failed: its arguments and both results. A self check
// passes one string twice and requires exactly 0, which stands as the
// reference's result.
struct ValidationCase {
    ValidationString Str1;
    ValidationString Str2;
    bool SamePointer;
    uint32_t MaxLen;
    int32_t ReferenceResult;
    int32_t CandidateResult;
};

// A processor fault inside the candidate.
struct ValidationFault {
    int Signal;
    std::uintptr_t Address;
};

struct ValidationOutcome {
    // The number of the first failing test (1 to 15), or 0 when all passed.
    int FailingTest = 0;
    // True when that test ended in a fault; Fault is set then, Case otherwise.
    bool Faulted = false;
    ValidationCase Case{};
    ValidationFault Fault{};

    bool Passed() const { return FailingTest == 0; }
};

// Keeps a string of the suite (terminated within the capacity) in place.
void KeepValidationString(ValidationString& kept, const char* str);
