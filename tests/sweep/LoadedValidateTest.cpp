// "Validate" of a loaded candidate: the fifteen tests, then the sweep; the
// wrong examples pass the first and fail the second, with their case.
#include "app/MainUnit.h"
#include "candidates/CandidateLoading.h"
#include "tests/batch/BatchFixture.h"

namespace {

class LoadedValidate : public BatchFixture {
protected:
    ScopedLoadedCandidates Restore;
};

}  // namespace

TEST_F(LoadedValidate, TheWrongExamplesPassTheFifteenTestsAndFailTheSweep)
{
    const std::vector<CandidateRow> rows = LoadCandidates({WRONG_EXAMPLES_LIBRARY});
    form.ShowCandidatesInSelection();
    struct Expected {
        const char* Name;
        const char* Said;
    };
    const Expected expected[] = {
        {"StrLCompWrongAlignment", "the candidate 0"},
        {"StrLCompWrongPageEnd", "past Str1's last byte that may be read"},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].DisplayName, expected[i].Name);
        form.ClearButton.Click();
        form.FunctionSelectionRadioGroup.SetItemIndex(static_cast<int>(CandidateTable().size() - rows.size() + i));
        form.ValidateButton.Click();
        ASSERT_EQ(ReportLines().size(), 1u);
        EXPECT_EQ(ReportLines()[0], std::string(expected[i].Name) + "\t" + AlignmentDigit(rows[i].Entry) + "\tFailed");
        const std::string why = form.ReportRichEdit.Lines.Hint(0);
        EXPECT_EQ(why.rfind(std::string(expected[i].Name) + " failed the sweep after the fifteen tests, case ", 0), 0u)
            << why;
        EXPECT_NE(why.find(expected[i].Said), std::string::npos) << why;
        EXPECT_EQ(form.ValidateButton.Caption(), "Validate");
    }
}
