// The hint of a report line travels with its line through every change of
// the report, so the reason shown beside a line is always that line's own.
#include "tests/support/FormFixture.h"

namespace {

using ReportLineHintsTest = FormFixture;

std::vector<std::string> Hints(const TRichEditLines& lines)
{
    std::vector<std::string> hints;
    for (int i = 0; i < lines.Count(); ++i)
        hints.push_back(lines.Hint(i));
    return hints;
}

TEST_F(ReportLineHintsTest, AHintMovesWithItsLineAndGoesWithIt)
{
    TRichEditLines& lines = form.ReportRichEdit.Lines;
    lines.Add("plain\tC\t1");
    lines.AddWithHint("failed\t4\tFailed", "why it failed");
    lines.Add("other\t8\t2");
    EXPECT_EQ(Hints(lines), (std::vector<std::string>{"", "why it failed", ""}));
    EXPECT_EQ(lines.Get(1), "failed\t4\tFailed");

    lines.Exchange(0, 1);
    EXPECT_EQ(Hints(lines), (std::vector<std::string>{"why it failed", "", ""}));
    lines.Delete(1);
    EXPECT_EQ(Hints(lines), (std::vector<std::string>{"why it failed", ""}));
    lines.Delete(0);
    EXPECT_EQ(Hints(lines), (std::vector<std::string>{""}));
    lines.AddWithHint("again\t0\tFailed", "again");
    form.ClearButton.Click();
    EXPECT_EQ(lines.Count(), 0);
    lines.Add("new\t0\tPassed");
    EXPECT_EQ(Hints(lines), (std::vector<std::string>{""}));
}

}  // namespace
