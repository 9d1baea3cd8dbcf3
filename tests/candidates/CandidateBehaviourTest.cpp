/*
 * Runs each row of the candidate table over the shared comparison cases, through every way of
 * calling it, and compares the results with the stored reference values; the row under test is
 * chosen by setting the global function pointer that the callers read.
 */
#include "CandidateCallers.h"

#include "candidates/CandidateTable.h"
#include "candidates/ReferenceStrLComp.h"
#include "candidates/StrLCompFunction.h"
#include "tests/support/ComparisonCases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// The reference copies and the byte loop return the reference comparison's
// value; the pointer-difference loop returns only its sign.
TEST(CandidateBehaviour, EveryCopyAgreesWithTheReferenceOnEveryCase)
{
    for (int index = 0; index < static_cast<int>(CandidateTable().size()); ++index) {
        const CandidateRow& row = CandidateTable()[static_cast<std::size_t>(index)];
        StrLCompFunction = row.Entry;
        const bool signOnly = ImplementationOfRow(index) == Implementation::PointerDifference;
        for (const CandidateCaller& caller : CandidateCallers())
            for (const ComparisonCase& c : ComparisonCases) {
                const char* const str1 = c.Str1.c_str();
                // Equal text at two addresses would not test how a candidate treats identical
                // pointers, so such a case passes the first pointer twice.
                const char* const str2 = c.SamePointer ? str1 : c.Str2.c_str();
                const int32_t expected = signOnly ? Sign(c.Reference) : c.Reference;
                EXPECT_EQ(caller.Call(str1, str2, c.MaxLen), expected)
                    << row.DisplayName << ", " << caller.Name << ": " << c.Name;
            }
    }
}
