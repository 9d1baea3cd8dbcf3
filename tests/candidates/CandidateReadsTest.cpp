/*
 * Checks which bytes a candidate touches by putting its strings right against memory that may not
 * be read, so that one byte too many raises a fault. A case says where both arguments lie and
 * whether each implementation should return a value or fault. The test places the strings, makes
 * the call under a guard that turns a fault into an outcome, and compares this with the expected
 * one. The strings are placed anew for each call, as the cases share two sets of pages.
 */
#include "CandidateCallers.h"

#include "candidates/CandidateTable.h"
#include "candidates/StrLCompFunction.h"
#include "platform/Exceptions.h"
#include "platform/FaultGuard.h"
#include "platform/GuardedPages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

// Where a test string lies: its bytes end just before an inaccessible page
// (a terminator, if wanted, is part of the bytes), or the pointer itself
// points at inaccessible memory, or it is the other argument's pointer.
enum class Where { EndsAtGuard, Inaccessible, SameAsStr1 };

// Bytes matters for EndsAtGuard alone; the other two places ignore it.
struct Placement {
    Where Place;
    std::string Bytes;
};

// What a call does: returns a value, or touches memory it may not read.
struct Outcome {
    bool Faults;
    int32_t Value;
};

constexpr Outcome Faults{true, 0};
constexpr Outcome Returns(int32_t value) { return {false, value}; }

struct ReadCase {
    const char* Name;
    Placement Str1;
    Placement Str2;
    uint32_t MaxLen;
    // Indexed by Implementation: reference copy, byte loop, pointer difference.
    std::array<Outcome, 3> Expected;
};

std::string Terminated(const char* text)
{
    // The added null counts in the string's size, so placing size() bytes includes it, which the
    // terminator that std::string keeps for itself would not.
    return std::string(text) + '\0';
}

// Bytes without a terminator, such as "AX", make a candidate that looks for the end of Str2 run
// into the guard. Against "AY" the two loops stop at the second byte, where 'Y' - 'X' is 1, and do
// not get that far. The -66 is the terminator of "A", 0, minus 'B', which is 66.
const ReadCase Cases[] = {
    {"MaxLen 0 reads nothing",
     {Where::Inaccessible, ""}, {Where::Inaccessible, ""}, 0,
     {Returns(0), Returns(0), Returns(0)}},
    {"same inaccessible pointer twice: only the pointer-difference loop reads nothing",
     {Where::Inaccessible, ""}, {Where::SameAsStr1, ""}, 0xFFFFFFFFu,
     {Faults, Faults, Returns(0)}},
    {"same pointer twice: the others stop at the terminator",
     {Where::EndsAtGuard, Terminated("same")}, {Where::SameAsStr1, ""}, 0xFFFFFFFFu,
     {Returns(0), Returns(0), Returns(0)}},
    {"nothing of Str2 beyond the first difference, except for the reference copy",
     {Where::EndsAtGuard, Terminated("AY")}, {Where::EndsAtGuard, "AX"}, 100,
     {Faults, Returns('Y' - 'X'), Returns(1)}},
    {"difference at the first byte, Str2 one byte before the guard",
     {Where::EndsAtGuard, Terminated("B")}, {Where::EndsAtGuard, "A"}, 0xFFFFFFFFu,
     {Faults, Returns(1), Returns(1)}},
    {"nothing of Str1 beyond its terminator",
     {Where::EndsAtGuard, Terminated("A")}, {Where::EndsAtGuard, Terminated("AB")}, 100,
     {Returns(-66), Returns(-66), Returns(-1)}},
    {"nothing beyond common terminators",
     {Where::EndsAtGuard, Terminated("abc")}, {Where::EndsAtGuard, Terminated("abc")}, 0xFFFFFFFFu,
     {Returns(0), Returns(0), Returns(0)}},
    {"nothing beyond MaxLen bytes",
     {Where::EndsAtGuard, "abc"}, {Where::EndsAtGuard, "abc"}, 3,
     {Returns(0), Returns(0), Returns(0)}},
};

const char* Place(const Placement& placement, GuardedPages& pages, const char* str1)
{
    switch (placement.Place) {
    case Where::EndsAtGuard:
        return pages.PlaceAtEnd(placement.Bytes.data(), placement.Bytes.size());
    case Where::Inaccessible:
        return pages.Inaccessible();
    case Where::SameAsStr1:
        return str1;
    }
    return nullptr;
}

Outcome GuardedCall(const CandidateCaller& caller, const char* str1, const char* str2, uint32_t maxLen)
{
    int32_t value = 0;
    try {
        FaultGuarded([&] { value = caller.Call(str1, str2, maxLen); });
    } catch (const EProcessorFault&) {
        // A fault leaves value without a meaning, so the fixed outcome is returned in its place.
        return Faults;
    }
    return Returns(value);
}

} // namespace

TEST(CandidateReads, EachImplementationReadsOnlyTheBytesItShould)
{
    // Each argument has its own pages; with one set, placing Str2 would overwrite Str1, since both
    // end at the guard.
    GuardedPages pages1(1), pages2(1);
    for (int index = 0; index < static_cast<int>(CandidateTable().size()); ++index) {
        const CandidateRow& row = CandidateTable()[static_cast<std::size_t>(index)];
        StrLCompFunction = row.Entry;
        const int implementation = static_cast<int>(ImplementationOfRow(index));
        for (const CandidateCaller& caller : CandidateCallers())
            for (const ReadCase& c : Cases) {
                // Str1 is placed first because Str2 may be the same pointer. It gets null as the
                // other pointer, which works because no case marks Str1 itself as SameAsStr1.
                const char* const str1 = Place(c.Str1, pages1, nullptr);
                const char* const str2 = Place(c.Str2, pages2, str1);
                const Outcome expected = c.Expected[implementation];
                const Outcome seen = GuardedCall(caller, str1, str2, c.MaxLen);
                SCOPED_TRACE(std::string(row.DisplayName) + ", " + caller.Name + ": " + c.Name);
                EXPECT_EQ(seen.Faults, expected.Faults);
                if (!expected.Faults) {
                    EXPECT_EQ(seen.Value, expected.Value);
                }
            }
    }
}
