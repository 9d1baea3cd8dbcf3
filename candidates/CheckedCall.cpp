/*
 * Calls a candidate through the trampoline and works out which calling rules it broke. Each thread
 * owns one record whose register values are filled once and reused; the trampoline stores what it
 * finds after the call, and the comparison turns that into a bit set that can be described in
 * words. Threads share only the counter that gives each its seed.
 */
#include "candidates/CheckedCall.h"

#include "candidates/MixedBits.h"

#include <atomic>
#include <cstddef>

// These pin the layout the trampoline relies on: on x86-64, After lies at byte 48, StackBefore at
// 96 and FlagsAfter at 112.
static_assert(offsetof(CallRulesCheck, After) == CalleeSavedRegisterCount * sizeof(std::uintptr_t));
static_assert(offsetof(CallRulesCheck, StackBefore) == 2 * CalleeSavedRegisterCount * sizeof(std::uintptr_t));
static_assert(offsetof(CallRulesCheck, FlagsAfter) == offsetof(CallRulesCheck, StackBefore) + 2 * sizeof(std::uintptr_t));

namespace {

#if defined(__x86_64__)
constexpr const char* RegisterNames[] = {"rbx", "rbp", "r12", "r13", "r14", "r15"};
#else
constexpr const char* RegisterNames[] = {"ebx", "esi", "edi", "ebp"};
#endif
// Only the number of names is checked here; their order must be kept equal to that of Fill by
// hand.
static_assert(std::size(RegisterNames) == CalleeSavedRegisterCount);

constexpr std::uintptr_t DirectionFlag = 1u << 10;

// Each calling thread gives the registers values of its own, set once: a
// register that a call changes differs from them whatever they are, and
// the fifteen tests make hundreds of millions of calls, each of which would
// otherwise pay for new values.
CallRulesCheck& ThisThreadsCheck()
{
    static std::atomic<uint64_t> threads{0};
    // The initializer runs once per thread, so the atomic counter gives each thread another seed.
    thread_local CallRulesCheck check = [] {
        CallRulesCheck filled{};
        FillCalleeSavedRegisters(filled, 0x5EED + threads++);
        return filled;
    }();
    return check;
}

}  // namespace

const char* CalleeSavedRegisterName(int index)
{
    return RegisterNames[index];
}

void FillCalleeSavedRegisters(CallRulesCheck& check, uint64_t seed)
{
    // Neighbouring seeds use adjoining inputs without overlap: with six registers, seed 1 mixes 6
    // to 11 and seed 2 mixes 12 to 17.
    for (int i = 0; i < CalleeSavedRegisterCount; ++i)
        check.Fill[i] = static_cast<std::uintptr_t>(MixedBits(seed * CalleeSavedRegisterCount + i));
}

BrokenCallRules CallRulesBroken(const CallRulesCheck& check)
{
    BrokenCallRules broken = 0;
    for (int i = 0; i < CalleeSavedRegisterCount; ++i)
        if (check.After[i] != check.Fill[i])
            broken |= 1u << i;
    if (check.StackAfter != check.StackBefore)
        broken |= StackPointerRule;
    if (check.FlagsAfter & DirectionFlag)
        broken |= DirectionFlagRule;
    return broken;
}

std::string DescribeBrokenCallRules(BrokenCallRules broken)
{
    std::string registers;
    for (int i = 0; i < CalleeSavedRegisterCount; ++i)
        if (broken & (1u << i))
            registers += std::string(registers.empty() ? "" : ", ") + RegisterNames[i];
    std::string text;
    // On x86-64 the value 133 (1 + 4 + 128) reads "did not preserve rbx, r12 and left the
    // direction flag set".
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " and ") + part; };
    if (!registers.empty())
        add("did not preserve " + registers);
    if (broken & StackPointerRule)
        add("returned with another stack pointer");
    if (broken & DirectionFlagRule)
        add("left the direction flag set");
    return text;
}

int32_t CallKeepingRules(TStrLCompFunction candidate, const char* Str1, const char* Str2, std::size_t MaxLen,
                         BrokenCallRules& broken)
{
    CallRulesCheck& check = ThisThreadsCheck();
    const int32_t result = CheckedStrLCompCall(candidate, Str1, Str2, MaxLen, &check);
    // A fault that leaves the call through the guard skips this line, so the caller's value is
    // then not updated.
    broken = CallRulesBroken(check);
    return result;
}
