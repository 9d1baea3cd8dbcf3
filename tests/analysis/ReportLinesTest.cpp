/*
 * Checks the helpers that work on report lines as plain text, without a form. A line is a name, an
 * alignment digit and optional scores separated by tabs; the field readers take it apart, and
 * sorting, removal of repeated names and the search for a shared alignment are each fed small
 * lists of such lines. The tables pair input with expected output and concentrate on edge cases:
 * missing tabs, empty fields, verdicts in place of numbers and ties.
 */
#include "analysis/AlignmentCheck.h"
#include "analysis/NumberText.h"
#include "analysis/RepeatedResults.h"
#include "analysis/ReportLineFields.h"
#include "analysis/ReportOrdering.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TStringList ListOf(const std::vector<std::string>& lines)
{
    TStringList list;
    for (const std::string& line : lines)
        list.Add(line);
    return list;
}

TEST(ReportLineFields, NameScoreAndStem)
{
    // Positions count from 1, so that 0 can mean not found: the name has 13 characters and its tab
    // is the 14th.
    EXPECT_EQ(CharPos('\t', "StrLCompRTL_a\tC\t1"), 14);
    EXPECT_EQ(CharPos('x', "abc"), 0);
    EXPECT_EQ(CharPos('a', ""), 0);

    struct Case {
        std::string Line, Name, Score;
    };
    // The name ends at the first tab and the score starts after the last one. With a single tab
    // the digit field is therefore read as the score, and with none the name is empty and the
    // whole line is the score.
    for (const Case& c : std::vector<Case>{
             {"StrLComp_XQZ_PAS_1_c\t4\t10\t20\t30\t60", "StrLComp_XQZ_PAS_1_c", "60"},
             {"StrLCompRTL_a\tC\tPassed", "StrLCompRTL_a", "Passed"},
             {"StrLCompRTL_a\tC", "StrLCompRTL_a", "C"},
             {"StrLCompRTL_a\t", "StrLCompRTL_a", ""},
             {"\t4\t100", "", "100"},
             {"no tab at all", "", "no tab at all"},
         }) {
        EXPECT_EQ(LineName(c.Line), c.Name) << c.Line;
        EXPECT_EQ(ScoreField(c.Line), c.Score) << c.Line;
    }
    EXPECT_EQ(ImplementationStem("StrLComp_XQZ_PAS_1_c"), "StrLComp_XQZ_PAS_1");
    // A name too short to hold a copy suffix gives an empty stem and no error.
    EXPECT_EQ(ImplementationStem("a"), "");
}

TEST(NumberText, ReadsDecimalNumbersOnly)
{
    struct Case {
        std::string Text;
        std::optional<double> Value;
    };
    // Blanks around a number are accepted, blanks inside it are not. "Passe" and "Faile" are what
    // the first five characters of a verdict leave. The accepted values are exactly representable
    // as doubles, so comparing them for equality is sound.
    for (const Case& c : std::vector<Case>{
             {"1234", 1234.0}, {"  900 ", 900.0}, {"-12.5", -12.5}, {"+3", 3.0}, {"1e3", 1000.0},
             {"2.", 2.0}, {".5", 0.5}, {"12345", 12345.0}, {"9999", 9999.0},
             {"", std::nullopt}, {"   ", std::nullopt}, {"Passed", std::nullopt}, {"Passe", std::nullopt},
             {"Faile", std::nullopt}, {"12a", std::nullopt}, {"1.2.3", std::nullopt}, {"-", std::nullopt},
             {".", std::nullopt}, {"1e", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
             {"0x10", std::nullopt}, {"1e999", std::nullopt}, {"1 2", std::nullopt},
         }) {
        EXPECT_EQ(TryStrToFloat(c.Text), c.Value) << '"' << c.Text << '"';
    }
    EXPECT_THROW(StrToFloat("Passed"), EConvertError);
}

TEST(SortLinesByScore, OrdersNumericallyAndKeepsEqualScoresInArrivalOrder)
{
    struct Case {
        std::vector<std::string> Before, After;
    };
    // A single line is never converted, so its verdict does no harm. 9999 before 12345 tells
    // numeric order from text order, which would put "12345" first, and B before C shows that
    // equal scores are not exchanged.
    for (const Case& c : std::vector<Case>{
             {{}, {}},
             {{"A\t1\tPassed"}, {"A\t1\tPassed"}},
             {{"A\t1\t1000", "B\t1\t900", "C\t1\t900"}, {"B\t1\t900", "C\t1\t900", "A\t1\t1000"}},
             {{"A\t1\t9999", "B\t1\t12345", "C\t1\t10"}, {"C\t1\t10", "A\t1\t9999", "B\t1\t12345"}},
             {{"A\t1\t5", "B\t1\t4", "C\t1\t3", "D\t1\t2", "E\t1\t1"},
              {"E\t1\t1", "D\t1\t2", "C\t1\t3", "B\t1\t4", "A\t1\t5"}},
         }) {
        TStringList lines = ListOf(c.Before);
        SortLinesByScore(lines);
        EXPECT_EQ(lines.Items(), c.After);
    }
}

TEST(SortLinesByScore, StopsAtANonNumberAndKeepsTheExchangesMade)
{
    // 1000 and 900 are exchanged before the verdict is reached. The exception then leaves that
    // exchange in place, and 800 stays at the bottom unsorted.
    TStringList lines = ListOf({"A\t4\t1000", "B\t4\t900", "V\t4\tPassed", "C\t4\t800"});
    EXPECT_THROW(SortLinesByScore(lines), EConvertError);
    EXPECT_EQ(lines.Items(), (std::vector<std::string>{"B\t4\t900", "A\t4\t1000", "V\t4\tPassed", "C\t4\t800"}));
}

TEST(RemoveRepeatedNames, KeepsTheTopmostLineOfEachNameAndEveryUnnamedLine)
{
    // Names compare with case, so "a" survives beside "A". The "stray" lines have no tab and hence
    // an empty name, which is exempt from removal even when the lines are identical.
    TStringList lines = ListOf({"A\t1\t900", "B\t1\t950", "A\t1\t1000", "stray", "A\t1\t1200", "B\t1\t990", "stray",
                                "\t1\t5", "\t1\t6", "a\t1\t7"});
    RemoveRepeatedNames(lines);
    EXPECT_EQ(lines.Items(),
              (std::vector<std::string>{"A\t1\t900", "B\t1\t950", "stray", "stray", "\t1\t5", "\t1\t6", "a\t1\t7"}));
}

TEST(FindSharedAlignmentStem, FindsTwoCopiesAtOneAlignment)
{
    const std::vector<std::string> distinct = {"StrLCompRTL_a\tC", "StrLCompRTL_b\t4", "StrLCompRTL_c\t8",
                                               "StrLCompRTL_d\t0"};
    struct Case {
        const char* What;
        std::vector<std::string> Lines;
        std::optional<std::string> Stem;
    };
    std::vector<std::string> twice = distinct;
    // Each name and digit comes back exactly four lines after its first appearance.
    twice.insert(twice.end(), distinct.begin(), distinct.end());
    // The expected stems fit groups of at most four lines with one stem. In the doubled list any
    // four neighbours have different digits. With X_a to X_d on 1 to 4 and a second X_d on 4, the
    // group from X_a is distinct, and the one from X_b holds 4 twice.
    for (const Case& c : std::vector<Case>{
             {"empty report", {}, std::nullopt},
             {"four copies, four digits", distinct, std::nullopt},
             {"a second check without clearing", twice, std::nullopt},
             {"two copies share a digit",
              {"StrLComp_XQZ_IA32_1_a\t0", "StrLCompRTL_a\t0", "StrLComp_XQZ_IA32_1_c\t4", "StrLComp_XQZ_IA32_1_d\t0"},
              "StrLComp_XQZ_IA32_1"},
             {"two benchmark lines of one copy",
              {"StrLComp_XQZ_PAS_1_a\t4\t1\t2\t3\t6", "StrLComp_XQZ_PAS_1_a\t4\t1\t2\t3\t7"}, "StrLComp_XQZ_PAS_1"},
             {"the last group that repeats names it",
              {"X_a\t1", "Y_a\t2", "X_b\t1", "Y_b\t2"}, "Y"},
             {"a repeat beyond the fourth member shows in a later group",
              {"X_a\t1", "X_b\t2", "X_c\t3", "X_d\t4", "X_d\t4"}, "X"},
             {"no underscore: the whole name is the stem",
              {"copyA\t1", "copyB\t1"}, std::nullopt},
             {"empty digits never match, lines without a tab take no part",
              {"X_a\t", "X_b\t", "X_c 1", "X_d 1"}, std::nullopt},
         }) {
        EXPECT_EQ(FindSharedAlignmentStem(ListOf(c.Lines)), c.Stem) << c.What;
    }
}

}  // namespace
