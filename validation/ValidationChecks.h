#pragma once

#include "candidates/CheckedCall.h"
#include "candidates/QuickStrLComp.h"
#include "candidates/ReferenceStrLComp.h"
#include "candidates/StrLCompFunction.h"
#include "validation/CallsInFlight.h"
#include "validation/ValidationOutcome.h"

#include <cstdint>

// Every draw of the suite yields a byte value from 0 to 254.
inline constexpr uint32_t ValidationDrawRange = 255;

// How the candidate is called: directly, or through the trampoline that
// checks the calling convention around every call (CheckedCall.h), for code
// that the tool did not build itself.
enum class CallRules { Trusted, Checked };

// The two checks the suite is made of, for one candidate given as a value,
// so that several runs can check at once without sharing anything. The
// first failing check keeps its case. The test bodies take their checks as
// a template parameter, so that the same loops can also replay the very
// same calls without judging them (to measure what the judging costs).
template <CallRules Rules>
class BasicValidationChecks {
public:
    BasicValidationChecks(TStrLCompFunction candidate, ValidationCase& failure)
        : Candidate(candidate), Failure(failure)
    {
    }

    // The candidate's result has the sign of the reference's, which is
    // worked out first with the same arguments. The suite's strings are all
    // terminated inside their buffers, so the quick oracle stands for the
    // reference: it gives the same values.
    bool SameSign(const char* str1, const char* str2, uint32_t maxLen) const
    {
        const int32_t expected = QuickStrLComp(str1, str2, maxLen);
        BrokenCallRules broken = 0;
        const int32_t result = Call(str1, str2, maxLen, broken);
        if (Sign(result) == Sign(expected) && broken == 0) [[likely]]
            return true;
        Keep(str1, str2, maxLen, expected, result, broken);
        return false;
    }

    // A string compared with itself is equal: exactly 0, not just its sign.
    bool SelfEqual(const char* str, uint32_t maxLen) const
    {
        BrokenCallRules broken = 0;
        const int32_t result = Call(str, str, maxLen, broken);
        if (result == 0 && broken == 0) [[likely]]
            return true;
        Keep(str, str, maxLen, 0, result, broken);
        return false;
    }

private:
    int32_t Call(const char* str1, const char* str2, uint32_t maxLen, BrokenCallRules& broken) const
    {
        if constexpr (Rules == CallRules::Checked) {
            NoteCallStart(str1, str2, maxLen);
            const int32_t result = CallKeepingRules(Candidate, str1, str2, maxLen, broken);
            NoteCallEnd();
            return result;
        } else
            return Candidate(str1, str2, maxLen);
    }

    // Kept out of the loops' way: inlined, the failure paths sat between the
    // calls of the hot loops, and every check jumped over them, which cost a
    // fast candidate's self checks a third more time than the calls alone.
    [[gnu::cold, gnu::noinline]] void Keep(const char* str1, const char* str2, uint32_t maxLen, int32_t expected,
                                           int32_t result, BrokenCallRules broken) const
    {
        KeepValidationString(Failure.Str1, str1);
        KeepValidationString(Failure.Str2, str2);
        Failure.SamePointer = str1 == str2;
        Failure.MaxLen = maxLen;
        Failure.ReferenceResult = expected;
        Failure.CandidateResult = result;
        Failure.BrokenRules = broken;
    }

    TStrLCompFunction Candidate;
    ValidationCase& Failure;
};

using ValidationChecks = BasicValidationChecks<CallRules::Trusted>;
using RuleCheckingValidationChecks = BasicValidationChecks<CallRules::Checked>;

// Sign checks for MaxLen first, first + step, ... up to last; false at the
// first failing check, so that no further check runs.
template <class Checks>
inline bool SameSignSweep(const Checks& checks, const char* str1, const char* str2, uint32_t first, uint32_t last,
                          uint32_t step = 1)
{
    for (uint32_t maxLen = first; maxLen <= last; maxLen += step)
        if (!checks.SameSign(str1, str2, maxLen))
            return false;
    return true;
}

template <class Checks>
inline bool SelfEqualSweep(const Checks& checks, const char* str, uint32_t first, uint32_t last)
{
    for (uint32_t maxLen = first; maxLen <= last; ++maxLen)
        if (!checks.SelfEqual(str, maxLen))
            return false;
    return true;
}

// The three bounds at which the range tests check each combination: nothing
// compared, half the pattern, and the whole pattern with its terminator.
template <class Checks>
inline bool SameSignAtSpotLengths(const Checks& checks, const char* str1, const char* str2)
{
    return checks.SameSign(str1, str2, 0) && checks.SameSign(str1, str2, 128) && checks.SameSign(str1, str2, 256);
}
