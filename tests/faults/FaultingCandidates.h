#pragma once

#include "candidates/ReferenceStrLComp.h"
#include "candidates/StrLCompFunction.h"

#include <array>
#include <cstdint>

extern "C" {
int32_t FaultByInvalidRead(const char* Str1, const char* Str2, std::size_t MaxLen);
int32_t FaultByInvalidWrite(const char* Str1, const char* Str2, std::size_t MaxLen);
int32_t FaultByIllegalInstruction(const char* Str1, const char* Str2, std::size_t MaxLen);
int32_t FaultByDivision(const char* Str1, const char* Str2, std::size_t MaxLen);
}

struct FaultKind {
    const char* Name;
    TStrLCompFunction Candidate;
};

inline constexpr std::array<FaultKind, 4> FaultKinds = {{
    {"InvalidRead", FaultByInvalidRead},
    {"InvalidWrite", FaultByInvalidWrite},
    {"IllegalInstruction", FaultByIllegalInstruction},
    {"Division", FaultByDivision},
}};

// A candidate that compares soundly (as the reference does) for a number of
// calls and then faults in the chosen way, so that the fault comes deep
// inside a command: in the middle of a validation test or of a timed run,
// after draws from the random source.
class LateFault {
public:
    LateFault(TStrLCompFunction fault, long soundCalls)
    {
        Fault = fault;
        Remaining = soundCalls;
    }
    ~LateFault() { Fault = nullptr; }
    LateFault(const LateFault&) = delete;
    LateFault& operator=(const LateFault&) = delete;

    static int32_t Candidate(const char* str1, const char* str2, std::size_t maxLen)
    {
        if (Remaining-- <= 0)
            return Fault(str1, str2, maxLen);
        return StrLComp(str1, str2, maxLen);
    }

private:
    static inline TStrLCompFunction Fault = nullptr;
    static inline long Remaining = 0;
};
