// Every candidate and the reference comparison over arbitrary strings,
// bounds and placements. Each string is placed so that the last byte the
// contract lets a routine read is the last byte before an inaccessible
// page: a read beyond it faults. Every candidate must agree in sign with
// the bounded comparison worked out here, the reference must return its
// exact value, and the copies that promise the reference's values (the
// reference copies and the byte loop) or only -1, 0 and +1 (the
// pointer-difference loop) must keep that promise. The validation suite's
// quick oracle must give the reference's exact value too, reading each
// string only up to its terminator or MaxLen.
#include "candidates/CandidateTable.h"
#include "candidates/QuickStrLComp.h"
#include "candidates/ReferenceStrLComp.h"
#include "platform/GuardedPages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// What the contract says of one call: the result's exact value as the
// reference forms it, and how many leading bytes of each string may be read.
struct Expectation {
    int32_t Value = 0;
    std::size_t Readable1 = 0;
    std::size_t Readable2 = 0;
};

// Both strings are terminated, so the walk ends inside them.
Expectation Expect(const unsigned char* str1, const unsigned char* str2, uint32_t maxLen)
{
    if (maxLen == 0)
        return {};
    // Str2 up to its terminator or its first maxLen bytes, always.
    std::size_t scanned = 0;
    while (scanned < maxLen && str2[scanned++] != 0) {
    }
    // Str1 up to the pair where the comparison stops.
    std::size_t last = 0;
    while (last + 1 < scanned && str1[last] == str2[last])
        ++last;
    return {int32_t{str1[last]} - int32_t{str2[last]}, last + 1, scanned};
}

[[noreturn]] void Broken(const char* who, const char* promise, int32_t got, int32_t wanted)
{
    std::fprintf(stderr, "%s broke its promise: %s (returned %d, reference value %d)\n", who, promise,
                 static_cast<int>(got), static_cast<int>(wanted));
    std::abort();
}

enum class Promise { Sign, ExactValue, UnitSign };

Promise PromiseOf(std::string_view name)
{
    if (name.starts_with("StrLCompRTL_") || name.starts_with("StrLComp_XQZ_PAS_1_"))
        return Promise::ExactValue;
    if (name.starts_with("StrLComp_XQZ_IA32_1_"))
        return Promise::UnitSign;
    return Promise::Sign;
}

void CheckResult(const char* who, Promise promise, int32_t got, int32_t wanted)
{
    if (Sign(got) != Sign(wanted))
        Broken(who, "same sign as the reference", got, wanted);
    if (promise == Promise::ExactValue && got != wanted)
        Broken(who, "the reference's own value", got, wanted);
    if (promise == Promise::UnitSign && got != Sign(wanted))
        Broken(who, "only -1, 0 or +1", got, wanted);
}

// Input: a flags byte, four bytes of MaxLen, a byte that splits the rest
// into Str1 and Str2. Each string ends at its first zero byte, or at the
// terminator added behind it.
struct Call {
    std::string Str1;
    std::string Str2;
    uint32_t MaxLen = 0;
    bool SamePointer = false;
};

Call Decode(const uint8_t* data, size_t size)
{
    Call call;
    if (size < 6)
        return call;
    const uint8_t flags = data[0];
    std::memcpy(&call.MaxLen, data + 1, sizeof call.MaxLen);
    const std::string payload(reinterpret_cast<const char*>(data + 6), size - 6);
    const std::size_t split = payload.size() * data[5] / 255;
    call.Str1 = payload.substr(0, split) + '\0';
    call.Str2 = payload.substr(split) + '\0';
    call.SamePointer = flags & 1;
    // Mostly bounds near the strings' lengths, where the contract is subtle;
    // sometimes any 32-bit bound, huge ones included.
    if (!(flags & 2))
        call.MaxLen %= static_cast<uint32_t>(payload.size() + 4);
    return call;
}

constexpr std::size_t LargestString = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > LargestString)
        return 0;
    static GuardedPages pages1(LargestString + 8);
    static GuardedPages pages2(LargestString + 8);
    Call call = Decode(data, size);
    if (call.SamePointer)
        call.Str1 = call.Str2;
    const auto* bytes1 = reinterpret_cast<const unsigned char*>(call.Str1.data());
    const auto* bytes2 = reinterpret_cast<const unsigned char*>(call.Str2.data());
    const Expectation expected = Expect(bytes1, bytes2, call.MaxLen);

    // Fresh copies for each routine, in case one wrote to its strings.
    const auto place = [&](auto routine) {
        const char* str2 = pages2.PlaceAtEnd(call.Str2.data(), expected.Readable2);
        const char* str1 = call.SamePointer ? str2 : pages1.PlaceAtEnd(call.Str1.data(), expected.Readable1);
        const int32_t result = routine(str1, str2, call.MaxLen);
        if (std::memcmp(str2, call.Str2.data(), expected.Readable2) != 0 ||
            (!call.SamePointer && std::memcmp(str1, call.Str1.data(), expected.Readable1) != 0))
            Broken("a routine", "the strings stay as they were", result, expected.Value);
        return result;
    };

    const int32_t reference = place(StrLComp);
    if (reference != expected.Value)
        Broken("StrLComp", "the last compared pair's difference", reference, expected.Value);
    if (call.SamePointer && reference != 0)
        Broken("StrLComp", "a string equals itself", reference, 0);

    const auto upToTerminator = [&](const std::string& text) {
        return std::min<std::size_t>(call.MaxLen, std::strlen(text.c_str()) + 1);
    };
    const char* quick2 = pages2.PlaceAtEnd(call.Str2.data(), upToTerminator(call.Str2));
    const char* quick1 = call.SamePointer ? quick2 : pages1.PlaceAtEnd(call.Str1.data(), upToTerminator(call.Str1));
    const int32_t quick = QuickStrLComp(quick1, quick2, call.MaxLen);
    if (quick != expected.Value)
        Broken("QuickStrLComp", "the reference's own value", quick, expected.Value);

    for (const CandidateRow& row : CandidateTable()) {
        // Through a pointer the compiler cannot see through, as the tool calls them.
        TStrLCompFunction volatile entry = row.Entry;
        CheckResult(row.DisplayName.c_str(), PromiseOf(row.DisplayName), place(entry), expected.Value);
    }
    return 0;
}
