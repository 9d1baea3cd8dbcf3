/*
 * Supplies string comparisons that mostly wrap one bounded byte loop, Compare, and differ by an
 * extra read, a write, an unexamined position or an altered bound. ReadsByteAtMaxLen and
 * PageSafeVectorCompare run loops of their own. Extra single-byte results go through a volatile
 * sink, which forces the load to happen. WrongOffFirstThread is the one function here whose answer
 * depends on an earlier call, through an atomic thread id.
 */
#include "WrongCandidates.h"

#include <atomic>
#include <cstring>
#include <thread>

#include <emmintrin.h>

namespace {

// Returns the difference of the first unequal pair, or 0 at a shared terminator or the bound. A
// skipped index is not even tested for the terminator. UINT32_MAX skips nothing, because i stays
// below maxLen.
int32_t Compare(const unsigned char* s1, const unsigned char* s2, uint32_t maxLen, bool signedBytes = false,
                uint32_t skipped = UINT32_MAX)
{
    for (uint32_t i = 0; i < maxLen; ++i) {
        if (i == skipped)
            continue;
        // Signedness can flip the sign of the result: 0x80 against 0x01 gives 127 unsigned but
        // -129 signed.
        const int b1 = signedBytes ? static_cast<signed char>(s1[i]) : s1[i];
        const int b2 = signedBytes ? static_cast<signed char>(s2[i]) : s2[i];
        if (b1 != b2 || b1 == 0)
            return b1 - b2;
    }
    return 0;
}

const unsigned char* Bytes(const char* str)
{
    return reinterpret_cast<const unsigned char*>(str);
}

// Copies 16 bytes from wherever `from` points, as a routine that reads a
// vector at a time does: beyond the terminator and the bound alike.
volatile unsigned char Sink;
__attribute__((no_sanitize_address)) void ReadSixteen(const char* from)
{
    unsigned char block[16];
    std::memcpy(block, from, 16);
    // The volatile store makes byte 15 observable, so the compiler cannot drop its load.
    Sink = block[15];
}

}  // namespace

extern "C" {

int32_t CorrectByteLoop(const char* str1, const char* str2, std::size_t maxLen)
{
    return Compare(Bytes(str1), Bytes(str2), static_cast<uint32_t>(maxLen));
}

int32_t ReadsWordsPastStr1(const char* str1, const char* str2, std::size_t maxLen)
{
    // A zero bound must touch no memory, so the wide read is guarded too.
    if (maxLen != 0)
        ReadSixteen(str1);
    return CorrectByteLoop(str1, str2, maxLen);
}

int32_t ReadsWordsPastStr2(const char* str1, const char* str2, std::size_t maxLen)
{
    if (maxLen != 0)
        ReadSixteen(str2);
    return CorrectByteLoop(str1, str2, maxLen);
}

// Loads the next pair before it looks at the bound (which it honours when
// it is 0).
int32_t ReadsByteAtMaxLen(const char* str1, const char* str2, std::size_t maxLen)
{
    const auto bound = static_cast<uint32_t>(maxLen);
    if (bound == 0)
        return 0;
    for (uint32_t i = 0;; ++i) {
        const int b1 = Bytes(str1)[i];
        const int b2 = Bytes(str2)[i];
        // Checked after both loads: with bound 3 and "abc" twice, index 3 is read before 0 is
        // returned. An earlier difference or terminator ends the loop first.
        if (i == bound)
            return 0;
        if (b1 != b2 || b1 == 0)
            return b1 - b2;
    }
}

int32_t ReadsByteBeforeStr1(const char* str1, const char* str2, std::size_t maxLen)
{
    if (maxLen != 0)
        Sink = Bytes(str1)[-1];
    return CorrectByteLoop(str1, str2, maxLen);
}

// Where Str1 is not 16-byte aligned, the byte at which it becomes aligned
// is never compared.
int32_t SkipsByteAfterAlignmentHead(const char* str1, const char* str2, std::size_t maxLen)
{
    // Distance to the next 16-byte boundary: an address ending in 5 gives 11. An aligned address
    // gives 0, which must become UINT32_MAX below or the first pair would be skipped.
    const auto head = static_cast<uint32_t>(-reinterpret_cast<std::uintptr_t>(str1) % 16);
    return Compare(Bytes(str1), Bytes(str2), static_cast<uint32_t>(maxLen), false, head == 0 ? UINT32_MAX : head);
}

int32_t SignedWhenAlignmentsDiffer(const char* str1, const char* str2, std::size_t maxLen)
{
    // XOR keeps only differing address bits, so this is true when the offsets within 16 bytes
    // differ.
    const bool differ = (reinterpret_cast<std::uintptr_t>(str1) ^ reinterpret_cast<std::uintptr_t>(str2)) % 16 != 0;
    return Compare(Bytes(str1), Bytes(str2), static_cast<uint32_t>(maxLen), differ);
}

int32_t TakesMaxLenAsInt(const char* str1, const char* str2, std::size_t maxLen)
{
    // A bound of 0x80000000 turns negative here and yields 0 without comparing anything.
    const int bound = static_cast<int>(maxLen);
    return bound <= 0 ? 0 : Compare(Bytes(str1), Bytes(str2), static_cast<uint32_t>(bound));
}

int32_t WritesIntoStr2(const char* str1, const char* str2, std::size_t maxLen)
{
    // The result is taken before the write, so only later readers of str2 notice the flipped bit.
    // str2 must be writable.
    const int32_t result = CorrectByteLoop(str1, str2, maxLen);
    if (maxLen != 0 && str2[0] != 0)
        const_cast<char*>(str2)[0] ^= 1;
    return result;
}

// Sixteen pairs at a time wherever neither load can reach the next page,
// byte by byte otherwise.
__attribute__((target("sse2"), no_sanitize_address)) int32_t PageSafeVectorCompare(const char* str1,
                                                                                   const char* str2,
                                                                                   std::size_t maxLen)
{
    const auto bound = static_cast<uint32_t>(maxLen);
    // Yields 1 to 4096: at page offset 4090 it gives 6, so single steps run until the next page
    // starts.
    const auto pageRoom = [](const char* p) { return 4096 - reinterpret_cast<std::uintptr_t>(p) % 4096; };
    uint32_t i = 0;
    while (i < bound) {
        if (bound - i >= 16 && pageRoom(str1 + i) >= 16 && pageRoom(str2 + i) >= 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(str1 + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(str2 + i));
            // Marks bytes that differ or where a is zero. Testing b for zero is needless, since a
            // zero in b alone is already a difference.
            const __m128i stop = _mm_or_si128(_mm_xor_si128(_mm_cmpeq_epi8(a, b), _mm_set1_epi8(-1)),
                                              _mm_cmpeq_epi8(a, _mm_setzero_si128()));
            const int mask = _mm_movemask_epi8(stop);
            if (mask == 0) {
                i += 16;
                continue;
            }
            // The lowest set bit is the earliest stopping pair: mask 0x28 gives 3. The mask is
            // nonzero here, as __builtin_ctz requires.
            const int at = __builtin_ctz(static_cast<unsigned>(mask));
            return Bytes(str1)[i + at] - Bytes(str2)[i + at];
        }
        const int b1 = Bytes(str1)[i];
        const int b2 = Bytes(str2)[i];
        if (b1 != b2 || b1 == 0)
            return b1 - b2;
        ++i;
    }
    return 0;
}

}  // extern "C"

namespace {
std::atomic<std::thread::id> FirstCaller{};
}

// Keeps its state as if it had one thread: right on the first thread that
// calls it, wrong on any other.
extern "C" int32_t WrongOffFirstThread(const char* str1, const char* str2, std::size_t maxLen)
{
    std::thread::id none{};
    // Succeeds only while the stored id is still the empty one, so later callers never replace the
    // first.
    FirstCaller.compare_exchange_strong(none, std::this_thread::get_id());
    const int32_t result = CorrectByteLoop(str1, str2, maxLen);
    if (FirstCaller.load() == std::this_thread::get_id())
        return result;
    // Every outcome changes: equality becomes 1 and any difference changes sign.
    return result == 0 ? 1 : -result;
}

void CallWrongOffFirstThreadHere()
{
    // The zero bound compares nothing; the call matters only for claiming FirstCaller, which works
    // if no thread has claimed it yet.
    WrongOffFirstThread("", "", 0);
}
