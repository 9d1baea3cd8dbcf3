// The "Benchmark" command and its three timed sub-benchmarks.
#include "app/MainUnit.h"

#include "benchmark/BenchmarkSettings.h"
#include "benchmark/SubBenchmarks.h"
#include "candidates/StrLCompFunction.h"
#include "platform/Exceptions.h"
#include "results/HardwareCountsPerCall.h"

#include <array>
#include <ctime>

namespace {

SubBenchmarkMeasurement RunSubBenchmark(TMainForm& form, SubBenchmarkId id)
{
    const BenchmarkSettings& settings = ActiveBenchmarkSettings;
    SubBenchmarkMeasurement measured;
    measured.Runs = TimeSubBenchmark(id, settings);
    measured.CallsPerRun = CallsPerTimedRun(id, settings);
    form.J1Edit.SetText(std::to_string(measured.Runs.FirstResult));
    form.J2Edit.SetText(std::to_string(measured.Runs.SecondResult));
    measured.ScaledTime = ScaleKeptCount(id, measured.Runs.KeptCount, form.CounterFrequency);
    return measured;
}

}  // namespace

SubBenchmarkMeasurement TMainForm::Benchmark1() { return RunSubBenchmark(*this, SubBenchmarkId::Benchmark1); }
SubBenchmarkMeasurement TMainForm::Benchmark2() { return RunSubBenchmark(*this, SubBenchmarkId::Benchmark2); }
SubBenchmarkMeasurement TMainForm::Benchmark3() { return RunSubBenchmark(*this, SubBenchmarkId::Benchmark3); }

void TMainForm::BenchmarkButtonClick(TObject*)
{
    std::string name;
    std::string digit;
    LastBenchmarkDisturbance.clear();
    try {
        const int index = FunctionSelectionRadioGroup.ItemIndex();
        const std::vector<std::string>& items = FunctionSelectionRadioGroup.Items();
        if (index < 0 || index >= static_cast<int>(items.size()))
            throw Exception("Invalid Function Number");
        name = items[static_cast<std::size_t>(index)];
        digit = AlignmentDigit(StrLCompFunction);
        BenchmarkButton.SetCaption("Running");

        SubBenchmarkMeasurement b1, b2, b3;
        if (SelectedCandidateIsLoaded()) {
            const std::array<SubBenchmarkMeasurement, 3> measured = BenchmarkInChildProcess(name);
            b1 = measured[0];
            b2 = measured[1];
            b3 = measured[2];
            J1Edit.SetText(std::to_string(b3.Runs.FirstResult));
            J2Edit.SetText(std::to_string(b3.Runs.SecondResult));
        } else {
            b1 = Benchmark1();
            b2 = Benchmark2();
            b3 = Benchmark3();
        }
        const MeasurementRecord record =
            BenchmarkRecord(name, digit, std::time(nullptr), CounterFrequency, {b1, b2, b3});
        RuntimeEdit.SetText(std::to_string(TotalTime(record)));
        const std::string what = DescribeDisturbedBenchmark({b1.Runs, b2.Runs, b3.Runs});
        // The processor's own counts, where they were read, say per call
        // what the scaled times cannot; a machine without them keeps the
        // hint it had.
        const std::string counts = DescribeCountsPerCall(record);
        std::string hint = what.empty() ? "" : "Timed while disturbed: " + what;
        hint += hint.empty() || counts.empty() ? counts : "\n" + counts;
        AddReportLine(record, hint);
        if (!what.empty())
            LastBenchmarkDisturbance = name + " was timed while disturbed: " + what;

        SortReportByScore();
        UpdateRunToRunSpread();
        UpdateAlignmentSpread();
        BenchmarkButton.SetCaption("Benchmark");
    } catch (...) {
        // A failed benchmark is a result like any other: no message box,
        // and the caption keeps "Running" to show the run did not end well.
        AddReportLine(FailedBenchmarkRecord(name, digit, std::time(nullptr)));
    }
}
