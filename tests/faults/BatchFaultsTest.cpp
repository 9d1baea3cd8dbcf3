// Faulting candidates in the path of "Validate All" and "Benchmark All":
// each records its failure line, the batch completes its loop and writes
// its block, and the program goes on to the next batch.
#include "FaultingCandidates.h"

#include "candidates/CandidateTable.h"
#include "tests/batch/BatchFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using BatchFaults = BatchFixture;

// Puts the four kinds of fault, in turn, into the rows first to last.
std::vector<std::unique_ptr<ScopedCandidateEntry>> FaultingRows(int first, int last)
{
    std::vector<std::unique_ptr<ScopedCandidateEntry>> rows;
    for (int index = first; index <= last; ++index)
        rows.push_back(std::make_unique<ScopedCandidateEntry>(
            index, FaultKinds[static_cast<std::size_t>(index) % FaultKinds.size()].Candidate));
    return rows;
}

std::string RowName(int index)
{
    return CandidateTable()[static_cast<std::size_t>(index)].DisplayName;
}

std::string RowDigit(int index)
{
    return AlignmentDigit(CandidateTable()[static_cast<std::size_t>(index)].Entry);
}

TEST_F(BatchFaults, ValidateAllRecordsEachFaultAndWritesItsBlock)
{
    std::vector<std::string> expected;
    {
        // The last row stays sound, so it is validated after seven faults.
        const auto rows = FaultingRows(4, 10);
        for (int index = 4; index <= 10; ++index)
            expected.push_back(RowName(index) + "\t" + RowDigit(index) + "\tFailed");
        form.ValidateAllButton.Click();
    }
    expected.push_back(RowName(11) + "\t" + RowDigit(11) + "\tPassed");

    ASSERT_TRUE(view.Errors.empty()) << view.Errors.front();
    EXPECT_EQ(ReportLines(), expected);
    EXPECT_EQ(form.ValidateAllButton.Caption(), "Validate All");
    EXPECT_EQ(form.FunctionSelectionRadioGroup.ItemIndex(), 11);
    const std::vector<std::string> lines = FileLines(form.ValidationFileName);
    ASSERT_EQ(lines.size(), 2 + expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end() - 1), expected);
}

TEST_F(BatchFaults, BenchmarkAllRecordsEachFaultAndTheNextBatchRunsSound)
{
    std::vector<std::string> failures;
    {
        // Rows 3 and 11 stay sound, one among the faults and one after them.
        auto rows = FaultingRows(0, 2);
        for (auto& row : FaultingRows(4, 10))
            rows.push_back(std::move(row));
        // Start-up made the first row's old entry current, and selecting
        // the selected item again changes nothing: follow the table now.
        form.FunctionSelectionRadioGroupClick(nullptr);
        for (int index = 0; index <= 10; ++index)
            if (index != 3)
                failures.push_back(RowName(index) + "\t" + RowDigit(index) + "\tFailed\t9999\t9999\t9999");
        form.BenchmarkAllButton.Click();
    }
    ASSERT_TRUE(view.Errors.empty()) << view.Errors.front();
    std::vector<std::string> report = ReportLines();
    ASSERT_EQ(report.size(), 12u);
    // A failure line sorts among the totals by its 9999 until the next
    // benchmark orders the report again; each fault left its line.
    for (const std::string& failure : failures)
        EXPECT_NE(std::find(report.begin(), report.end(), failure), report.end()) << failure;
    for (int sound : {3, 11})
        EXPECT_EQ(std::count_if(report.begin(), report.end(),
                                [&](const std::string& line) {
                                    return line.rfind(RowName(sound) + "\t", 0) == 0 &&
                                           line.find("Failed") == std::string::npos;
                                }),
                  1)
            << RowName(sound);
    EXPECT_EQ(form.BenchmarkAllButton.Caption(), "Benchmark All");
    ASSERT_EQ(FileLines(form.BenchmarkFileName).size(), 2u + 12 + 1);

    // The next batch, with the table whole again, adds a block of its own.
    form.ClearButton.Click();
    form.BenchmarkAllButton.Click();
    ASSERT_TRUE(view.Errors.empty()) << view.Errors.front();
    for (const std::string& line : ReportLines())
        EXPECT_EQ(line.find("Failed"), std::string::npos) << line;
    EXPECT_EQ(FileLines(form.BenchmarkFileName).size(), 2 * (2u + 12 + 1));
}

}  // namespace
