#pragma once

#include "candidates/QuickStrLComp.h"
#include "candidates/RandomSource.h"
#include "candidates/ReferenceStrLComp.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

// Candidates written for the tests: a correct one that counts its calls,
// and faulty ones that each break one rule of the comparison.

inline uint64_t CandidateCalls = 0;

// Correct, and quick on the same pointer twice (like the pointer-difference
// copies), so that the 334 million self checks of a run take about a second.
extern "C" inline int32_t CountingCandidate(const char* str1, const char* str2, std::size_t maxLen)
{
    ++CandidateCalls;
    return str1 == str2 ? 0 : StrLComp(str1, str2, maxLen);
}

// Looks at the first characters even when nothing is to be compared.
extern "C" inline int32_t ComparesAtMaxLenZero(const char* str1, const char* str2, std::size_t maxLen)
{
    if (maxLen == 0)
        return static_cast<unsigned char>(str1[0]) - static_cast<unsigned char>(str2[0]);
    return CountingCandidate(str1, str2, maxLen);
}

// Honours MaxLen 0 and otherwise compares the whole strings.
extern "C" inline int32_t IgnoresMaxLen(const char* str1, const char* str2, std::size_t maxLen)
{
    return maxLen == 0 ? 0 : std::strcmp(str1, str2);
}

// Orders the bytes 0x80 to 0xFF before the others.
extern "C" inline int32_t ComparesSignedBytes(const char* str1, const char* str2, std::size_t maxLen)
{
    for (uint32_t i = 0; i < maxLen; ++i) {
        const auto byte1 = static_cast<signed char>(str1[i]);
        const auto byte2 = static_cast<signed char>(str2[i]);
        if (byte1 != byte2 || byte1 == 0)
            return byte1 - byte2;
    }
    return 0;
}

extern "C" inline int32_t UnequalToItself(const char* str1, const char* str2, std::size_t maxLen)
{
    return str1 == str2 ? 1 : StrLComp(str1, str2, maxLen);
}

// Correct until the seventh self check with MaxLen 2001; only the growing
// string against itself (test 14) checks with that bound, at the end of each
// of its iterations, so the run fails after six completed iterations.
inline int LongSelfChecks = 0;
extern "C" inline int32_t FailsSeventhLongSelfCheck(const char* str1, const char* str2, std::size_t maxLen)
{
    if (str1 == str2 && maxLen == 2001 && ++LongSelfChecks == 7)
        return 1;
    return CountingCandidate(str1, str2, maxLen);
}

// Reads from an address that the test has made inaccessible.
inline const volatile char* FaultAddress = nullptr;
extern "C" inline int32_t ReadsInvalidAddress(const char*, const char*, std::size_t)
{
    return *FaultAddress;
}

// Correct and free of any state, so that it may be called from several
// threads; quick on the same pointer twice and quick on the suite's
// strings otherwise.
extern "C" inline int32_t StatelessCandidate(const char* str1, const char* str2, std::size_t maxLen)
{
    return str1 == str2 ? 0 : QuickStrLComp(str1, str2, maxLen);
}

// One kind of call, told by its MaxLen, by whether it is a self check, and
// by the bytes of both strings at one position (every byte before it not a
// terminator). Set before a run and only read during it.
inline constexpr int AnyByte = -1;       // any byte but the terminator
inline constexpr int AnyOtherByte = -2;  // any but the terminator and Byte1
struct CallKind {
    int Position;
    int Byte1;
    int Byte2;
    uint32_t MaxLen;
    bool SelfCheck;
};
inline CallKind WrongCall{};

inline bool IsWrongCall(const char* str1, const char* str2, std::size_t maxLen)
{
    const CallKind& kind = WrongCall;
    if (maxLen != kind.MaxLen || (str1 == str2) != kind.SelfCheck)
        return false;
    for (int i = 0; i < kind.Position; ++i)
        if (str1[i] == 0 || str2[i] == 0)
            return false;
    const int byte1 = static_cast<unsigned char>(str1[kind.Position]);
    const int byte2 = static_cast<unsigned char>(str2[kind.Position]);
    const auto matches = [&](int byte, int wanted) {
        return byte != 0 && (wanted == AnyByte || (wanted == AnyOtherByte ? byte != byte1 : byte == wanted));
    };
    return matches(byte1, kind.Byte1) && matches(byte2, kind.Byte2);
}

// Correct but for the sign of every call of WrongCall's kind.
extern "C" inline int32_t WrongForOneKindOfCall(const char* str1, const char* str2, std::size_t maxLen)
{
    const int32_t right = StatelessCandidate(str1, str2, maxLen);
    if (!IsWrongCall(str1, str2, maxLen))
        return right;
    return right > 0 ? -1 : 1;
}

// Correct but for a fault in every call of WrongCall's kind.
extern "C" inline int32_t FaultsInOneKindOfCall(const char* str1, const char* str2, std::size_t maxLen)
{
    if (IsWrongCall(str1, str2, maxLen))
        return *FaultAddress;
    return StatelessCandidate(str1, str2, maxLen);
}

// Faults in its first call on each thread, but only once `FaultingTogether`
// threads are inside it (or a few seconds have passed), so that every
// worker of a run has taken a part before the first fault ends the run.
inline uint32_t FaultingTogether = 1;
inline std::atomic<uint32_t> ThreadsInside{0};
extern "C" inline int32_t FaultsTogetherInEveryWorker(const char*, const char*, std::size_t)
{
    ++ThreadsInside;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ThreadsInside.load() < FaultingTogether && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    return *FaultAddress;
}

// Right on the first thread that calls it, wrong on every other, as a
// candidate that keeps its state for one thread would be.
inline std::atomic<std::thread::id> FirstCallingThread{};
extern "C" inline int32_t RightOnFirstThreadOnly(const char* str1, const char* str2, std::size_t maxLen)
{
    std::thread::id none{};
    FirstCallingThread.compare_exchange_strong(none, std::this_thread::get_id());
    const int32_t right = StatelessCandidate(str1, str2, maxLen);
    if (FirstCallingThread.load() == std::this_thread::get_id())
        return right;
    return right == 0 ? 1 : -right;
}

// The number of draws taken since the source had the given state, found by
// stepping its recurrence; -1 when more than a bound of draws were taken.
inline int DrawsSince(uint32_t start)
{
    uint32_t state = start;
    for (int draws = 0; draws <= 100000; ++draws) {
        if (state == RandomState())
            return draws;
        state = state * 134775813u + 1u;
    }
    return -1;
}
