/*
 * Checks the candidate table against fixed expectations: names, the last hex digit of the entry
 * addresses, and code that is byte for byte the same within an implementation. The tests match
 * rows by index, so the table, the expected names and the code ranges must keep one common order.
 * Each implementation fills four rows in a run, and the group arithmetic in the last two tests
 * depends on that.
 */
#include "candidates/CandidateTable.h"
#include "candidates/StrLCompFunction.h"
#include "candidates/StrLCompRTLUnit.h"
#include "candidates/StrLCompXQZUnit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

namespace {

// End points just past the last byte, so End - Begin is the size of the code in bytes.
struct CopyCode {
    const unsigned char* Begin;
    const unsigned char* End;
};

#define COPY_CODE(name) CopyCode{reinterpret_cast<const unsigned char*>(name), name##_End}

// The code of each copy, in the order of the candidate table.
const CopyCode Copies[] = {
    COPY_CODE(StrLCompRTL_a),         COPY_CODE(StrLCompRTL_b),
    COPY_CODE(StrLCompRTL_c),         COPY_CODE(StrLCompRTL_d),
    COPY_CODE(StrLComp_XQZ_PAS_1_a),  COPY_CODE(StrLComp_XQZ_PAS_1_b),
    COPY_CODE(StrLComp_XQZ_PAS_1_c),  COPY_CODE(StrLComp_XQZ_PAS_1_d),
    COPY_CODE(StrLComp_XQZ_IA32_1_a), COPY_CODE(StrLComp_XQZ_IA32_1_b),
    COPY_CODE(StrLComp_XQZ_IA32_1_c), COPY_CODE(StrLComp_XQZ_IA32_1_d),
};

} // namespace

TEST(CandidateTable, NamesAndAlignmentDigitsOfTheTwelveCopies)
{
    const struct {
        const char* Name;
        const char* Digit;
    } expected[] = {
        {"StrLCompRTL_a", "C"},         {"StrLCompRTL_b", "4"},
        {"StrLCompRTL_c", "0"},         {"StrLCompRTL_d", "8"},
        {"StrLComp_XQZ_PAS_1_a", "0"},  {"StrLComp_XQZ_PAS_1_b", "4"},
        {"StrLComp_XQZ_PAS_1_c", "8"},  {"StrLComp_XQZ_PAS_1_d", "C"},
        {"StrLComp_XQZ_IA32_1_a", "C"}, {"StrLComp_XQZ_IA32_1_b", "0"},
        {"StrLComp_XQZ_IA32_1_c", "4"}, {"StrLComp_XQZ_IA32_1_d", "8"},
    };
    ASSERT_EQ(CandidateTable().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const CandidateRow& row = CandidateTable()[i];
        // The digit is read through the global function pointer, so this assignment must come
        // before the AlignmentDigit check. The last row's entry stays in the global after the
        // test.
        StrLCompFunction = row.Entry;
        EXPECT_EQ(row.DisplayName, expected[i].Name) << "row " << i;
        EXPECT_EQ(AlignmentDigit(StrLCompFunction), expected[i].Digit) << row.DisplayName;
    }
}

TEST(CandidateTable, AlignmentDigitIsTheLastHexDigitOfTheAddress)
{
    // Made-up addresses that the test never calls through. 0x1F gives F, since only the low four
    // bits count, and letters are expected in upper case.
    const struct {
        uintptr_t Address;
        const char* Digit;
    } cases[] = {{0x0, "0"}, {0x4, "4"}, {0x1000000A, "A"}, {0x1F, "F"}, {0xABCDEFC, "C"}};
    for (const auto& c : cases)
        EXPECT_EQ(AlignmentDigit(reinterpret_cast<TStrLCompFunction>(c.Address)), c.Digit) << c.Address;
}

TEST(CandidateTable, FourCopiesOfEachImplementationAreTheSameCode)
{
    ASSERT_EQ(CandidateTable().size(), std::size(Copies));
    for (std::size_t i = 0; i < std::size(Copies); ++i) {
        const CopyCode& copy = Copies[i];
        // Integer division rounds down to the first row of the group: for i = 6, 6 / 4 * 4 is 4,
        // so row 6 is compared with row 4.
        const CopyCode& first = Copies[i / 4 * 4];
        const std::size_t size = static_cast<std::size_t>(copy.End - copy.Begin);
        SCOPED_TRACE(CandidateTable()[i].DisplayName);
        EXPECT_EQ(reinterpret_cast<const unsigned char*>(CandidateTable()[i].Entry), copy.Begin);
        // Both size checks must stop the test before memcmp: an empty range would compare equal,
        // and a longer copy would be read past the end of the first one.
        ASSERT_GT(size, 0u);
        ASSERT_EQ(size, static_cast<std::size_t>(first.End - first.Begin));
        EXPECT_EQ(std::memcmp(copy.Begin, first.Begin, size), 0);
    }
}

TEST(CandidateTable, NoTwoCopiesShareAnEntryPointOrADigitWithinAnImplementation)
{
    std::set<TStrLCompFunction> entries;
    for (const CandidateRow& row : CandidateTable())
        entries.insert(row.Entry);
    // The set drops duplicates, so a smaller size means that two rows share an entry.
    EXPECT_EQ(entries.size(), CandidateTable().size());

    for (std::size_t first = 0; first < CandidateTable().size(); first += 4) {
        std::set<std::string> digits;
        for (std::size_t i = first; i < first + 4; ++i)
            digits.insert(AlignmentDigit(CandidateTable()[i].Entry));
        EXPECT_EQ(digits.size(), 4u) << CandidateTable()[first].DisplayName;
    }
}
