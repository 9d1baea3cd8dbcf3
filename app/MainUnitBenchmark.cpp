// The "Benchmark" command.
#include "app/MainUnit.h"

#include "platform/Exceptions.h"
#include "results/HardwareCountsPerCall.h"
#include "runner/CandidateRuns.h"

#include <ctime>

namespace {

// The hint beside a benchmark line: what disturbed its kept runs, and the
// processor's own counts per call where they were read, which say what the
// scaled times cannot.
std::string BenchmarkHint(const MeasurementRecord& record)
{
    const std::string counts = DescribeCountsPerCall(record);
    std::string hint = record.Disturbance.empty() ? "" : "Timed while disturbed: " + record.Disturbance;
    hint += hint.empty() || counts.empty() ? counts : "\n" + counts;
    return hint;
}

FailureReason Because(std::string message)
{
    FailureReason reason;
    reason.Message = std::move(message);
    return reason;
}

}  // namespace

void TMainForm::BenchmarkButtonClick(TObject*)
{
    std::string name;
    std::string digit;
    try {
        const CandidateRow candidate = SelectedCandidate();
        name = candidate.DisplayName;
        digit = AlignmentDigit(candidate.Entry);
        BenchmarkButton.SetCaption("Running");
        const MeasurementRecord record = BenchmarkCandidate(candidate, RunnerSettingsOfForm());
        // The fields show the result holders of the last sub-benchmark
        // that ended, also when a later one failed.
        if (record.SubBenchmarksDone > 0) {
            const TimedRuns& last = record.SubBenchmarks[static_cast<std::size_t>(record.SubBenchmarksDone - 1)].Runs;
            J1Edit.SetText(std::to_string(last.FirstResult));
            J2Edit.SetText(std::to_string(last.SecondResult));
        }
        if (record.Kind == RecordKind::FailedBenchmark) {
            // A failed benchmark is a result like any other: no message box,
            // and the caption keeps "Running" to show the run did not end well.
            AddReportLine(record);
            return;
        }
        RuntimeEdit.SetText(std::to_string(TotalTime(record)));
        AddReportLine(record, BenchmarkHint(record));

        SortReportByScore();
        UpdateRunToRunSpread();
        UpdateAlignmentSpread();
        BenchmarkButton.SetCaption("Benchmark");
    } catch (const std::exception& error) {
        // The ordering of a report that holds a line without a score, say:
        // the benchmark line stays, and the failure follows it.
        AddReportLine(FailedBenchmarkRecord(name, digit, std::time(nullptr), Because(error.what())));
    } catch (...) {
        AddReportLine(FailedBenchmarkRecord(name, digit, std::time(nullptr), Because("an unknown exception")));
    }
}
