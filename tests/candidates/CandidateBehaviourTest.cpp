#include "CandidateCallers.h"

#include "candidates/CandidateTable.h"
#include "candidates/StrLCompFunction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct BehaviourCase {
    const char* Name;
    std::string Str1;
    std::string Str2;  // ignored when SamePointer
    uint32_t MaxLen;
    int32_t Reference; // the reference comparison's value
    bool SamePointer = false;
};

const BehaviourCase Cases[] = {
    {"MaxLen 0, first bytes differ", "A", "B", 0, 0},
    {"MaxLen 0, empty against text", "", "R", 0, 0},
    {"empty strings, MaxLen 1", "", "", 1, 0},
    {"empty strings, MaxLen 2", "", "", 2, 0},
    {"Str1 empty, MaxLen 1", "", "R", 1, -82},
    {"Str1 empty, MaxLen 2", "", "R", 2, -82},
    {"Str2 empty, MaxLen 1", "R", "", 1, 82},
    {"Str2 empty, MaxLen 2", "R", "", 2, 82},
    {"no case folding a/A, MaxLen 1", "a", "A", 1, 32},
    {"no case folding a/A, MaxLen 2", "a", "A", 2, 32},
    {"no case folding A/a", "A", "a", 2, -32},
    {"difference beyond MaxLen", "Ab", "AB", 1, 0},
    {"difference within MaxLen", "Ab", "AB", 2, 32},
    {"Str1 is a proper prefix", "A", "AB", 2, -66},
    {"Str2 is a proper prefix", "Ab", "A", 2, 98},
    {"Str2 is a prefix beyond MaxLen", "Ab", "A", 1, 0},
    {"first byte decides", "Zb", "AB", 1, 25},
    {"high byte against low byte", "\xAF", "\x7D", 1, 50},
    {"low byte against high byte", "x\x7D", "x\xAF", 5, -50},
    {"extreme bytes", "\xFF", "\x01", 1, 254},
    {"extreme bytes reversed", "\x01", "\xFF", 1, -254},
    {"Str1 ends first, long bound", "ab", "abc", 5, -99},
    {"Str2 ends first, long bound", "abc", "ab", 5, 99},
    {"equal strings, MaxLen beyond both", "equal", "equal", 100, 0},
    {"equal over MaxLen, no terminator within", "abcdef", "abcxyz", 3, 0},
    {"differ at the last byte of MaxLen", "abcdef", "abcxyz", 4, 'd' - 'x'},
    {"MaxLen 2^31", "abc", "abd", 0x80000000u, -1},
    {"MaxLen 2^32-1, equal", "unbounded", "unbounded", 0xFFFFFFFFu, 0},
    {"MaxLen 2^32-1, differ", "unbounded", "unbounder", 0xFFFFFFFFu, 'd' - 'r'},
    {"MaxLen 2^32-1, Str2 shorter", "abc", "ab", 0xFFFFFFFFu, 'c'},
    {"same pointer, MaxLen 1", "same", "", 1, 0, true},
    {"same pointer, MaxLen beyond the string", "same", "", 100, 0, true},
    {"same pointer, MaxLen 2^32-1", "same", "", 0xFFFFFFFFu, 0, true},
    {"same pointer, empty string", "", "", 7, 0, true},
};

int32_t Sign(int32_t value)
{
    return (value > 0) - (value < 0);
}

} // namespace

// The reference copies and the byte loop return the reference comparison's
// value; the pointer-difference loop returns only its sign.
TEST(CandidateBehaviour, EveryCopyAgreesWithTheReferenceOnEveryCase)
{
    for (int index = 0; index < CandidateCount; ++index) {
        const CandidateRow& row = CandidateTable()[index];
        StrLCompFunction = row.Entry;
        const bool signOnly = ImplementationOfRow(index) == Implementation::PointerDifference;
        for (const CandidateCaller& caller : CandidateCallers())
            for (const BehaviourCase& c : Cases) {
                const char* const str1 = c.Str1.c_str();
                const char* const str2 = c.SamePointer ? str1 : c.Str2.c_str();
                const int32_t expected = signOnly ? Sign(c.Reference) : c.Reference;
                EXPECT_EQ(caller.Call(str1, str2, c.MaxLen), expected)
                    << row.DisplayName << ", " << caller.Name << ": " << c.Name;
            }
    }
}
