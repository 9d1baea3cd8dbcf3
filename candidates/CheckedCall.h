#pragma once

#include "candidates/StrLCompFunction.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A candidate called through a trampoline that checks the calling
// convention around the call: before it, the registers that a callee must
// preserve are given values of the caller's choosing; after it, what they
// hold, the stack pointer and the flags are recorded, and the direction flag
// is cleared again so that the tool's own code runs as the convention
// promises. A candidate that breaks one of these rules may work in one
// caller and corrupt another, so the rules are checked on every call.

#if defined(__x86_64__)
// rbx, rbp, r12, r13, r14, r15
inline constexpr int CalleeSavedRegisterCount = 6;
#else
// ebx, esi, edi, ebp
inline constexpr int CalleeSavedRegisterCount = 4;
#endif

// The trampoline reads and writes these fields at fixed offsets: change
// them only together with CheckedCall.S.
struct CallRulesCheck {
    std::uintptr_t Fill[CalleeSavedRegisterCount];   // given before the call
    std::uintptr_t After[CalleeSavedRegisterCount];  // found after it
    std::uintptr_t StackBefore;                       // the stack pointer at the call
    std::uintptr_t StackAfter;                        // and after the return
    std::uintptr_t FlagsAfter;                        // the flags register after the return
};

extern "C" int32_t CheckedStrLCompCall(TStrLCompFunction candidate, const char* Str1, const char* Str2,
                                       std::size_t MaxLen, CallRulesCheck* check);

// The names of the registers in the order of Fill and After.
const char* CalleeSavedRegisterName(int index);

// Gives the registers new values: a fixed sequence from `seed`, different
// for every register, so that a candidate that keeps some register as it
// found it on one call still shows that it did not restore it.
void FillCalleeSavedRegisters(CallRulesCheck& check, uint64_t seed);

// What the call broke, as a bit set (empty when it kept every rule):
// bit i for register i of Fill, then the stack pointer and the direction flag.
using BrokenCallRules = uint32_t;
inline constexpr BrokenCallRules StackPointerRule = 1u << CalleeSavedRegisterCount;
inline constexpr BrokenCallRules DirectionFlagRule = StackPointerRule << 1;

BrokenCallRules CallRulesBroken(const CallRulesCheck& check);

// "changed rbx and r12 and left the direction flag set": what the call
// broke, for a failure report; empty when it broke nothing.
std::string DescribeBrokenCallRules(BrokenCallRules broken);

// Calls the candidate through the trampoline, with register values of the
// calling thread's own, and returns its result; `broken` tells which rules the call broke. A
// processor fault inside the candidate leaves by the caller's fault guard,
// as with a direct call.
int32_t CallKeepingRules(TStrLCompFunction candidate, const char* Str1, const char* Str2, std::size_t MaxLen,
                         BrokenCallRules& broken);
