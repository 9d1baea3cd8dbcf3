#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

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
    // The rules of the calling convention the call broke (CheckedCall.h).
    uint32_t BrokenRules;
};

// A processor fault inside the candidate.
struct ValidationFault {
    int Signal;
    std::uintptr_t Address;
    std::uintptr_t Instruction;  // where the faulting instruction lies
};

// What the sweep of a candidate found at its first failing case: the
// case's number (-1 when every case passed), what went wrong, where the two
// strings lay, and, as it applies, the candidate's result, the processor
// fault, the rules of the calling convention it broke and the first byte it
// wrote into a string.
enum class SweepFailureKind : uint8_t { None, WrongResult, Fault, BrokenCallRules, WroteString };

struct SweepFinding {
    int64_t Case = -1;
    SweepFailureKind Kind = SweepFailureKind::None;
    std::uintptr_t Str1 = 0;
    std::uintptr_t Str2 = 0;
    int32_t Result = 0;
    int Signal = 0;
    std::uintptr_t DataAddress = 0;
    std::uintptr_t InstructionAddress = 0;
    uint32_t BrokenRules = 0;
    int WrittenString = 0;  // 1 or 2
    uint32_t WrittenOffset = 0;

    bool Failed() const { return Case >= 0; }
};

// The sweep counts as the test after the fifteen.
inline constexpr int SweepTestNumber = 16;

struct ValidationOutcome {
    // The number of the first failing test (1 to 15, SweepTestNumber for the
    // sweep), or 0 when all passed.
    int FailingTest = 0;
    // True when that test ended in a fault; Fault is set then, Case otherwise,
    // and for a fault too when the faulting call's inputs are known.
    bool Faulted = false;
    bool FaultInputsKnown = false;
    ValidationCase Case{};
    ValidationFault Fault{};
    SweepFinding Sweep{};
    // The failure was found on a worker and did not come back when its case
    // was checked again on the thread that asked for the run.
    bool NotReproducedOnOneThread = false;

    bool Passed() const { return FailingTest == 0; }
};

// An outcome is plain bytes, so that it can be handed from one process to
// another as it is.
static_assert(std::is_trivially_copyable_v<ValidationOutcome>);

// Keeps a string of the suite (terminated within the capacity) in place.
void KeepValidationString(ValidationString& kept, const char* str);
