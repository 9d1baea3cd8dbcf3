// The hint and the record of a report line travel with its line through
// every change of the report, so the reason shown beside a line, and the
// figures exported for it, are always that line's own.
#include "platform/Exceptions.h"
#include "tests/support/FormFixture.h"

namespace {

using ReportLineHintsTest = FormFixture;

// Each line as "text | hint | candidate of its record".
std::vector<std::string> Entries(const TRichEditLines& lines)
{
    std::vector<std::string> entries;
    for (int i = 0; i < lines.Count(); ++i)
        entries.push_back(lines.Get(i) + " | " + lines.Hint(i) + " | " + lines.Record(i).Candidate);
    return entries;
}

TEST_F(ReportLineHintsTest, AHintAndARecordMoveWithTheirLineAndGoWithIt)
{
    TRichEditLines& lines = form.ReportRichEdit.Lines;
    lines.Add("plain\tC\t1");
    lines.Add(ValidationRecord("failed", "4", 0, false), "why it failed");
    lines.Add("other\t8\t2");
    EXPECT_EQ(Entries(lines), (std::vector<std::string>{"plain\tC\t1 |  | ", "failed\t4\tFailed | why it failed | failed",
                                                        "other\t8\t2 |  | "}));
    EXPECT_EQ(lines.Records().size(), 3u);
    EXPECT_EQ(lines.Records()[2].Text, "other\t8\t2");

    lines.Exchange(0, 1);
    EXPECT_EQ(Entries(lines), (std::vector<std::string>{"failed\t4\tFailed | why it failed | failed",
                                                        "plain\tC\t1 |  | ", "other\t8\t2 |  | "}));
    lines.Delete(1);
    EXPECT_EQ(Entries(lines),
              (std::vector<std::string>{"failed\t4\tFailed | why it failed | failed", "other\t8\t2 |  | "}));
    lines.Delete(0);
    EXPECT_EQ(Entries(lines), (std::vector<std::string>{"other\t8\t2 |  | "}));
    EXPECT_EQ(lines.Records()[0].Text, "other\t8\t2");
    lines.Add(ValidationRecord("again", "0", 0, false), "again");
    form.ClearButton.Click();
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_TRUE(lines.Records().empty());
    lines.Add("new\t0\tPassed");
    EXPECT_EQ(Entries(lines), (std::vector<std::string>{"new\t0\tPassed |  | "}));
}

TEST_F(ReportLineHintsTest, AnIndexOutsideTheLinesIsTheListsIndexError)
{
    TRichEditLines& lines = form.ReportRichEdit.Lines;
    lines.Add("only\t0\t1");
    for (int index : {-1, 1}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(lines.Get(index), Exception);
        EXPECT_THROW(lines.Hint(index), Exception);
        EXPECT_THROW(lines.Record(index), Exception);
        EXPECT_THROW(lines.Delete(index), Exception);
        EXPECT_THROW(lines.Exchange(0, index), Exception);
    }
    EXPECT_EQ(Entries(lines), (std::vector<std::string>{"only\t0\t1 |  | "}));
}

// Someone following the report (the unattended run's echo) is told of each
// line as it is added, with the index that reaches its text and hint, and
// of nothing else.
TEST_F(ReportLineHintsTest, AFollowerIsToldOfEachAddedLineOnly)
{
    TRichEditLines& lines = form.ReportRichEdit.Lines;
    std::vector<std::string> told;
    lines.OnLineAdded = [&](int index) { told.push_back(lines.Get(index) + " | " + lines.Hint(index)); };
    lines.Add("b\t0\t2");
    lines.Add(ValidationRecord("a", "4", 0, false), "why");
    lines.Exchange(0, 1);
    lines.Delete(0);
    lines.Clear();
    EXPECT_EQ(told, (std::vector<std::string>{"b\t0\t2 | ", "a\t4\tFailed | why"}));
    lines.OnLineAdded = nullptr;
}

}  // namespace
