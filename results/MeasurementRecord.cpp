/*
 * Turns raw timer counts and validation outcomes into records that carry their own figures, and
 * turns a record back into its tab-separated report line. The builders for benchmarks, failures
 * and validations fill the common fields through one helper. A finished benchmark then has its
 * runs judged, converted to nanoseconds and aggregated, so later readers need not repeat that
 * work. The report line is made from the record's fields alone, which keeps text and figures in
 * agreement.
 */
#include "results/MeasurementRecord.h"

#include "benchmark/DisturbedRuns.h"
#include "benchmark/RunDisturbance.h"
#include "benchmark/SampleStatistics.h"

#include <initializer_list>
#include <span>
#include <utility>

namespace {

std::string TabSeparated(std::initializer_list<std::string> fields)
{
    std::string line;
    for (const std::string& field : fields) {
        // Compares addresses, not contents, so an empty or repeated field still gets its tab: "a",
        // "", "b" gives two tabs between a and b.
        if (&field != fields.begin())
            line += '\t';
        line += field;
    }
    return line;
}

// What every kind of record names: the line's candidate, its digit and
// when it was made.
MeasurementRecord RecordOf(RecordKind kind, std::string candidate, std::string digit, std::time_t moment)
{
    MeasurementRecord record;
    record.Kind = kind;
    record.Candidate = std::move(candidate);
    record.Digit = std::move(digit);
    record.Moment = moment;
    return record;
}

SubBenchmarkFigures FiguresOf(const SubBenchmarkMeasurement& sub, int64_t counterFrequency)
{
    // The runs are judged together before the loop, because the kept run and the reference clock
    // rate belong to the whole set and every run's figures are measured against them.
    const SubBenchmarkDisturbance judgement = JudgeTimedRuns(sub.Runs);
    SubBenchmarkFigures figures;
    figures.KeptRun = judgement.KeptRun;
    const auto calls = static_cast<double>(sub.CallsPerRun);
    std::vector<double> runTimes, realTimes, cpuTimes;
    for (std::size_t run = 0; run < figures.Runs.size(); ++run) {
        const RunReadings& readings = sub.Runs.Readings[run];
        RunFigures& figure = figures.Runs[run];
        figure.RunTime = CountToNanoseconds(sub.Runs.RunTimes[run], counterFrequency);
        const int64_t cpu = readings.ThreadCpuNanoseconds;
        // A negative reading means the processor time is not known; zero counts as a real reading
        // and is kept.
        const double cpuTime = cpu >= 0 ? static_cast<double>(cpu) : figure.RunTime;
        // With no calls the time per call is 0, as a division would put an infinity or NaN into
        // the aggregates below.
        figure.RealTime = calls > 0 ? figure.RunTime / calls : 0.0;
        figure.CpuTime = calls > 0 ? cpuTime / calls : 0.0;
        figure.InterruptAndStealShare = InterruptAndStealShare(readings);
        figure.ClockRateDeviation = ClockRateDeviation(readings, judgement.ReferenceRate);
        figure.Kept = static_cast<int>(run) == judgement.KeptRun;
        figure.Disturbed = judgement.Reasons[run] != 0;
        figure.Disturbance = DescribeDisturbance(judgement.Reasons[run], readings, judgement.ReferenceRate);
        runTimes.push_back(figure.RunTime);
        realTimes.push_back(figure.RealTime);
        cpuTimes.push_back(figure.CpuTime);
    }
    struct Aggregate {
        const char* Name;
        double (*Of)(std::span<const double>);
        const char* Unit;
    };
    // The order here is the order of the aggregates in the record. The names and units are string
    // literals, so the pointers copied into the record stay valid for the whole program.
    static const Aggregate Aggregates[] = {
        {"mean", &SampleMean, "time"},
        {"median", &SampleMedian, "time"},
        {"stddev", &SampleStdDev, "time"},
        {"cv", &SampleCv, "percentage"},
    };
    for (const Aggregate& aggregate : Aggregates)
        figures.Aggregates.push_back(
            {aggregate.Name, aggregate.Unit, aggregate.Of(runTimes), aggregate.Of(realTimes), aggregate.Of(cpuTimes)});
    return figures;
}

}  // namespace

MeasurementRecord BenchmarkRecord(std::string candidate, std::string digit, std::time_t moment,
                                  int64_t counterFrequency,
                                  const std::array<SubBenchmarkMeasurement, SubBenchmarksPerBenchmark>& subBenchmarks)
{
    MeasurementRecord record = RecordOf(RecordKind::Benchmark, std::move(candidate), std::move(digit), moment);
    record.CounterFrequency = counterFrequency;
    record.SubBenchmarks = subBenchmarks;
    record.SubBenchmarksDone = SubBenchmarksPerBenchmark;
    // The three entries are written out here and in ReportLineOf, so a change of
    // SubBenchmarksPerBenchmark must reach both places.
    record.Disturbance =
        DescribeDisturbedBenchmark({subBenchmarks[0].Runs, subBenchmarks[1].Runs, subBenchmarks[2].Runs});
    for (std::size_t sub = 0; sub < subBenchmarks.size(); ++sub)
        record.Figures[sub] = FiguresOf(subBenchmarks[sub], counterFrequency);
    return record;
}

MeasurementRecord FailedBenchmarkRecord(std::string candidate, std::string digit, std::time_t moment,
                                        FailureReason reason,
                                        const std::array<SubBenchmarkMeasurement, SubBenchmarksPerBenchmark>& measured,
                                        int done)
{
    // Figures and CounterFrequency keep their defaults on a failed record, so check Kind before
    // reading them.
    MeasurementRecord record = RecordOf(RecordKind::FailedBenchmark, std::move(candidate), std::move(digit), moment);
    record.Reason = std::move(reason);
    record.SubBenchmarks = measured;
    record.SubBenchmarksDone = done;
    return record;
}

MeasurementRecord ValidationRecord(std::string candidate, std::string digit, std::time_t moment, bool passed,
                                   int failingTest, std::string failure)
{
    MeasurementRecord record = RecordOf(RecordKind::Validation, std::move(candidate), std::move(digit), moment);
    record.Passed = passed;
    record.FailingTest = failingTest;
    record.Failure = std::move(failure);
    return record;
}

MeasurementRecord UnmeasuredRecord(std::string text)
{
    // Kind is already Unmeasured by default, and Moment stays 0.
    MeasurementRecord record;
    record.Text = std::move(text);
    return record;
}

uint32_t TotalTime(const MeasurementRecord& record)
{
    // Wraps modulo 2^32: 4000000000 + 200000000 + 100000000 gives 5032704.
    uint32_t total = 0;
    for (const SubBenchmarkMeasurement& sub : record.SubBenchmarks)
        total += sub.ScaledTime;
    return total;
}

std::string ReportLineOf(const MeasurementRecord& record)
{
    switch (record.Kind) {
    case RecordKind::Benchmark: {
        const auto& subs = record.SubBenchmarks;
        return TabSeparated({record.Candidate, record.Digit, std::to_string(subs[0].ScaledTime),
                             std::to_string(subs[1].ScaledTime), std::to_string(subs[2].ScaledTime),
                             std::to_string(TotalTime(record))});
    }
    case RecordKind::FailedBenchmark:
        // Keeps the six columns of a benchmark line; times measured before the failure stay in the
        // record and are not shown.
        return TabSeparated({record.Candidate, record.Digit, "Failed", "9999", "9999", "9999"});
    case RecordKind::Validation:
        return TabSeparated({record.Candidate, record.Digit, record.Passed ? "Passed" : "Failed"});
    case RecordKind::Unmeasured:
        break;
    }
    return record.Text;
}

double CountToNanoseconds(int64_t count, int64_t counterFrequency)
{
    // Ticks are already nanoseconds at this rate, so the count skips the rounding of a
    // multiplication and a division.
    if (counterFrequency == 1'000'000'000)
        return static_cast<double>(count);
    // The product is formed in double because in int64_t it would overflow beyond about 9.2e9
    // ticks. At 10000000 ticks per second, 25 ticks give 2500 ns. The frequency must not be zero.
    return static_cast<double>(count) * 1e9 / static_cast<double>(counterFrequency);
}

