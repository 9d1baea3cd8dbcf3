// What the user learns of a failed validation: the test, and the first
// failing check with its inputs and both results, or the fault.
#include "validation/FailureText.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

namespace {

// Compares whole failure messages, character by character, for hand-made checks and one fault, so
// no candidate runs here. The table covers short inputs, bytes that need escaping, one pointer
// passed twice, and strings too long to show whole. Long strings go through QuotedExcerpt, whose
// limits the second test checks directly.
TEST(FailureText, TheTestAndTheCheckOrTheFaultInOneLine)
{
    // Both strings have 1 + 100 + 1 + 99 = 201 bytes and first differ at byte 101. The 64-byte
    // excerpt starts 32 bytes before that, at byte 69.
    const std::string growing = "x" + std::string(100, 'q') + "\x7F" + std::string(99, 'q');
    const std::string other = "x" + std::string(100, 'q') + "y" + std::string(99, 'q');
    const std::string bytes("\xFF\x01\"\\", 4);
    const struct {
        int Test;
        // When the same-pointer flag is set, the second string is ignored and the first is shown
        // for both.
        FailedCheck Check;
        std::string Text;
    } cases[] = {
        {1, {"a", "A", false, 1, 32, 0},
         "Mine failed test 1 of 15: Str1 \"a\", Str2 \"A\", MaxLen 1: the reference gives 32, the candidate 0"},
        {4, {bytes, "", false, 256, 255, -1},
         "Mine failed test 4 of 15: Str1 \"\\xFF\\x01\\\"\\\\\", Str2 \"\", MaxLen 256: the reference gives 255, "
         "the candidate -1"},
        {13, {"AB", "", true, 100, 0, 7},
         "Mine failed test 13 of 15: Str1 = Str2 = \"AB\" (the same pointer), MaxLen 100: the reference gives 0, "
         "the candidate 7"},
        {15, {growing, other, false, 2001, 7, 0},
         "Mine failed test 15 of 15: Str1 ...\"" + std::string(32, 'q') + "\\x7F" + std::string(31, 'q') +
             "\"... (201 bytes, from byte 69), Str2 ...\"" + std::string(32, 'q') + "y" + std::string(31, 'q') +
             "\"... (201 bytes, from byte 69), MaxLen 2001: the reference gives 7, the candidate 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeFailedCheck("Mine", c.Test, c.Check), c.Text);
    EXPECT_EQ(DescribeFault("Mine", 3, SIGSEGV, 0x10),
              "Mine failed test 3 of 15: a processor fault (signal 11, " + std::string(strsignal(SIGSEGV)) +
                  ") at address 0x10");
}

TEST(FailureText, AnExcerptNeverReachesPastEitherEnd)
{
    const std::string text(100, 'z');
    EXPECT_EQ(QuotedExcerpt(text, 0), "\"" + std::string(64, 'z') + "\"... (100 bytes, from byte 0)");
    // Starting 32 bytes before byte 99 would run past the end, so the excerpt moves back to 100 -
    // 64 = 36.
    EXPECT_EQ(QuotedExcerpt(text, 99), "...\"" + std::string(64, 'z') + "\" (100 bytes, from byte 36)");
    EXPECT_EQ(QuotedExcerpt(std::string(64, 'z'), 63), "\"" + std::string(64, 'z') + "\"");
}

}  // namespace
