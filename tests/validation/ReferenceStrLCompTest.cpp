/*
 * Checks StrLComp and QuickStrLComp against one table of cases and against memory whose end cannot
 * be read. The first tests pin down the exact results, the sign and the bytes read by StrLComp;
 * the last one then takes its results as the expected values for QuickStrLComp. To check reads, a
 * string is placed so that its last permitted byte is also the last readable one, and the call
 * runs inside FaultGuarded, which reports a bad access as EProcessorFault.
 */
#include "candidates/QuickStrLComp.h"
#include "candidates/ReferenceStrLComp.h"
#include "platform/Exceptions.h"
#include "platform/FaultGuard.h"
#include "platform/GuardedPages.h"
#include "tests/support/ComparisonCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace {

TEST(ReferenceStrLComp, GivesTheExactDifferenceOfTheLastComparedPair)
{
    for (const ComparisonCase& c : ComparisonCases) {
        const char* const str1 = c.Str1.c_str();
        // Two equal strings would still have different buffers, so a self comparison has to reuse
        // the first pointer.
        const char* const str2 = c.SamePointer ? str1 : c.Str2.c_str();
        EXPECT_EQ(StrLComp(str1, str2, c.MaxLen), c.Reference) << c.Name;
    }
}

TEST(ReferenceStrLComp, SamePointerTwiceIsEqualForEveryMaxLen)
{
    // Twelve characters and a terminator: MaxLen 12 stops just before the terminator, 13 includes
    // it and 14 lies beyond. 0x80000000 and UINT32_MAX would turn negative if the bound were
    // handled as a signed 32-bit number.
    const char text[] = "same string\xC0";
    for (uint32_t maxLen : {0u, 1u, 5u, 12u, 13u, 14u, 1000u, 0x80000000u, UINT32_MAX})
        EXPECT_EQ(StrLComp(text, text, maxLen), 0) << maxLen;
}

TEST(ReferenceStrLComp, SignReducesToMinusOneZeroOrOne)
{
    const std::pair<int32_t, int32_t> cases[] = {
        {INT32_MIN, -1}, {-255, -1}, {-1, -1}, {0, 0}, {1, 1}, {255, 1}, {INT32_MAX, 1}};
    for (const auto& [value, sign] : cases)
        EXPECT_EQ(Sign(value), sign) << value;
}

// Each string is placed so that its last given byte is the last readable
// one; a null text stands for a pointer to the inaccessible page itself.
struct ReadCase {
    const char* What;
    const char* Str1;
    std::size_t Str1Bytes;
    const char* Str2;
    std::size_t Str2Bytes;
    uint32_t MaxLen;
    bool Faults;
    // Looked at only when Faults is false, since a faulting call gives no result.
    int32_t ExpectedSign;
};

// With "AAAA" placed without its terminator, MaxLen 4 ends on the last readable byte, while MaxLen
// 5 needs a fifth byte from the inaccessible page and faults. In the last row both pairs of "ab"
// are equal, so a third byte of Str1 is wanted and faults.
const ReadCase ReadCases[] = {
    {"nothing is read for MaxLen 0", nullptr, 0, nullptr, 0, 0, false, 0},
    {"Str2 is read up to its terminator, not beyond", "B", 2, "A", 2, UINT32_MAX, false, 1},
    {"Str2 is read in full although the first bytes differ", "B", 2, "AAAA", 4, 5, true, 0},
    {"Str2 is read for MaxLen bytes when it has no terminator there", "B", 2, "AAAA", 4, 4, false, 1},
    {"Str1 is read only up to the first difference", "", 1, "abc", 4, UINT32_MAX, false, -1},
    {"Str1 is read for every equal pair", "ab", 2, "ab", 3, UINT32_MAX, true, 0},
};

TEST(ReferenceStrLComp, ReadsExactlyTheBytesOfItsContract)
{
    for (const ReadCase& c : ReadCases) {
        SCOPED_TRACE(c.What);
        GuardedPages pages1(4096), pages2(4096);
        const char* str1 = c.Str1 ? pages1.PlaceAtEnd(c.Str1, c.Str1Bytes) : pages1.Inaccessible();
        const char* str2 = c.Str2 ? pages2.PlaceAtEnd(c.Str2, c.Str2Bytes) : pages2.Inaccessible();
        int32_t result = 0;
        auto compare = [&] { result = StrLComp(str1, str2, c.MaxLen); };
        if (c.Faults) {
            EXPECT_THROW(FaultGuarded(compare), EProcessorFault);
        } else {
            EXPECT_NO_THROW(FaultGuarded(compare));
            EXPECT_EQ(Sign(result), c.ExpectedSign);
        }
    }
}

// The suite's oracle: the reference's very values, and no read past either
// terminator or past MaxLen, over strings that differ at every place of a
// word, in both directions, at the terminator and beyond it.
TEST(QuickStrLComp, GivesTheReferencesValuesReadingOnlyUpToTerminatorOrMaxLen)
{
    for (const ComparisonCase& c : ComparisonCases) {
        const char* const str1 = c.Str1.c_str();
        const char* const str2 = c.SamePointer ? str1 : c.Str2.c_str();
        EXPECT_EQ(QuickStrLComp(str1, str2, c.MaxLen), c.Reference) << c.Name;
    }
    GuardedPages pages1(4096), pages2(4096);
    // Lengths up to 19 cover two full eight-byte steps and a rest of three, matching the MaxLen
    // values on both sides of 8 and 16.
    for (std::size_t length1 = 0; length1 <= 19; ++length1)
        for (std::size_t length2 : {length1, length1 + 1, std::size_t{3}}) {
            const std::string base(std::max(length1, length2), '\xC3');
            // Once differ reaches the length of text2 nothing is changed, so equal strings and
            // pure prefixes are covered too.
            for (std::size_t differ = 0; differ <= base.size(); ++differ)
                for (const char other : {'\x01', '\xFF'}) {
                    std::string text1 = base.substr(0, length1), text2 = base.substr(0, length2);
                    // As unsigned bytes 0x01 is below 0xC3 and 0xFF above it, which gives both
                    // signs. As signed bytes both would be above it, so a signed comparison shows
                    // up here.
                    if (differ < text2.size())
                        text2[differ] = other;
                    for (uint32_t maxLen : {0u, 1u, 7u, 8u, 9u, 16u, 17u, UINT32_MAX}) {
                        SCOPED_TRACE(text1 + " | " + text2 + " | " + std::to_string(maxLen));
                        // Five characters with MaxLen 17 make 6 bytes readable, terminator
                        // included; with MaxLen 1 it is a single byte.
                        const auto readable = [maxLen](const std::string& text) {
                            return std::min<std::size_t>(maxLen, text.size() + 1);
                        };
                        const char* str1 = pages1.PlaceAtEnd(text1.c_str(), readable(text1));
                        const char* str2 = pages2.PlaceAtEnd(text2.c_str(), readable(text2));
                        int32_t quick = 0;
                        EXPECT_NO_THROW(FaultGuarded([&] { quick = QuickStrLComp(str1, str2, maxLen); }));
                        // The reference reads the ordinary terminated strings, so computing the
                        // expected value does not depend on the guarded pages.
                        EXPECT_EQ(quick, StrLComp(text1.c_str(), text2.c_str(), maxLen));
                    }
                }
        }
}

}  // namespace
