// The records follow the report's lines through every change: ordering,
// Clean Results and Clear leave exactly the records of the lines shown.
#include "tests/results/KnownRuns.h"
#include "tests/support/FormFixture.h"

namespace {

class ReportRecordsTest : public FormFixture {
protected:
    // Each line is the line of its record, in the report's order.
    void ExpectRecordsFollowLines()
    {
        const std::vector<MeasurementRecord>& records = form.ReportRichEdit.Lines.Records();
        const std::vector<std::string> lines = ReportLines();
        ASSERT_EQ(records.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(ReportLineOf(records[i]), lines[i]) << "line " << i;
    }
};

TEST_F(ReportRecordsTest, RecordsFollowOrderingCleaningAndClearing)
{
    form.AddReportLine(KnownBenchmarkRecord("StrLComp_XQZ_PAS_1_a", "0", 2.0));
    form.AddReportLine(KnownBenchmarkRecord("StrLComp_XQZ_PAS_1_b", "4", 1.0));
    FillReport({"StrLComp_XQZ_PAS_1_c\t8"});
    form.AddReportLine(KnownBenchmarkRecord("StrLComp_XQZ_PAS_1_a", "0", 1.5));
    form.AddReportLine(FailedBenchmarkRecord("StrLComp_XQZ_PAS_1_d", "C", 0));
    ExpectRecordsFollowLines();

    form.SortReportByScore();
    ExpectRecordsFollowLines();

    // The faster of the two results of _a stays, with its own runs.
    form.CleanResultsButtonClick(nullptr);
    ExpectRecordsFollowLines();
    int benchmarksOfA = 0;
    for (const MeasurementRecord& record : form.ReportRichEdit.Lines.Records())
        if (record.Kind == RecordKind::Benchmark && record.Candidate == "StrLComp_XQZ_PAS_1_a") {
            ++benchmarksOfA;
            EXPECT_EQ(record.SubBenchmarks[0].Runs.RunTimes[0], 15 * Second / 2);
        }
    EXPECT_EQ(benchmarksOfA, 1);
    form.AddReportLine(ValidationRecord("StrLComp_XQZ_PAS_1_b", "4", 0, true));
    form.CleanResultsButtonClick(nullptr);
    ExpectRecordsFollowLines();

    form.ClearButtonClick(nullptr);
    EXPECT_TRUE(form.ReportRichEdit.Lines.Records().empty());
    form.AddReportLine(ValidationRecord("StrLComp_XQZ_PAS_1_b", "4", 0, false));
    ExpectRecordsFollowLines();
}

TEST_F(ReportRecordsTest, ALineAddedAsTextIsKeptAsText)
{
    // Even a line that reads like a validation's claims no verdict: only a
    // record says what was measured.
    FillReport({"StrLComp_XQZ_PAS_1_b\t4\tsomething else", "StrLComp_XQZ_PAS_1_b\t4\tPassed"});
    const std::vector<MeasurementRecord>& records = form.ReportRichEdit.Lines.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Kind, RecordKind::Unmeasured);
    EXPECT_EQ(records[0].Text, "StrLComp_XQZ_PAS_1_b\t4\tsomething else");
    EXPECT_EQ(records[1].Kind, RecordKind::Unmeasured);
    EXPECT_EQ(records[1].Text, "StrLComp_XQZ_PAS_1_b\t4\tPassed");
}

TEST_F(ReportRecordsTest, BenchmarkKeepsEveryTimedRunItsCallCountAndItsLine)
{
    const ScopedKnownRuns known(1);
    form.FunctionSelectionRadioGroup.SetItemIndex(5);
    form.BenchmarkButtonClick(nullptr);

    const std::vector<MeasurementRecord>& records = form.ReportRichEdit.Lines.Records();
    ASSERT_EQ(records.size(), 1u);
    const MeasurementRecord& record = records[0];
    EXPECT_EQ(record.Kind, RecordKind::Benchmark);
    EXPECT_EQ(record.Candidate, form.FunctionSelectionRadioGroup.Items()[5]);
    EXPECT_EQ(ReportLines()[0], record.Candidate + "\t" + record.Digit + "\t1032\t325\t1785\t3142");
    // One repetition: outer x inner entries x 2 calls x the lengths.
    const int64_t calls[] = {79 * 78 * 2 * 3, 100 * 100 * 2 * 5, 79 * 79 * 2 * 3};
    for (int s = 0; s < SubBenchmarksPerBenchmark; ++s) {
        SCOPED_TRACE(s);
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(record.SubBenchmarks[s].Runs.RunTimes[r], KnownRunTimes[s][r]);
        EXPECT_EQ(record.SubBenchmarks[s].CallsPerRun, calls[s]);
        EXPECT_EQ(record.SubBenchmarks[s].ScaledTime, KnownScaledTimes[s]);
    }
    EXPECT_EQ(record.CounterFrequency, Second);
}

}  // namespace
