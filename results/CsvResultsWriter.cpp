#include "platform/IsoDateTime.h"
#include "results/CsvText.h"
#include "results/HardwareCountsPerCall.h"
#include "results/ResultsWriter.h"

#include <charconv>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Whole nanoseconds print without a fraction; others with the fewest
// digits that read back as the same value.
std::string NumberText(double value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, result.ptr);
}

// The figures of each timed run's disturbance, in their column order, named
// as the JSON export names them.
const char* const DisturbanceFigures[] = {"involuntary_context_switches", "thread_cpu_time",
                                          "processor_before",             "processor_after",
                                          "interrupt_and_steal_share",    "clock_rate_deviation",
                                          "disturbed"};

// "Benchmark2_run3_": the columns of one timed run start with it.
std::string RunPrefix(SubBenchmarkId id, int run)
{
    return std::string(SubBenchmarkName(id)) + "_run" + std::to_string(run) + "_";
}

// Columns are named as the JSON export names the same figure; those added
// later stand behind the others, so that earlier columns keep their place.
std::vector<std::string> HeaderRow()
{
    std::vector<std::string> header = {"kind", "candidate", "alignment_digit", "verdict"};
    for (const SubBenchmarkId id : SubBenchmarkIds)
        header.push_back(std::string(SubBenchmarkName(id)) + "_scaled_time");
    header.push_back("total_time");
    for (const SubBenchmarkId id : SubBenchmarkIds)
        for (int run = 1; run <= TimedRunsPerSubBenchmark; ++run)
            header.push_back(RunPrefix(id, run) + "run_real_time");
    header.push_back("machine_tag");
    header.push_back("run_date");
    for (const SubBenchmarkId id : SubBenchmarkIds)
        for (int run = 1; run <= TimedRunsPerSubBenchmark; ++run)
            for (const char* figure : DisturbanceFigures)
                header.push_back(RunPrefix(id, run) + figure);
    for (const SubBenchmarkId id : SubBenchmarkIds)
        header.push_back(std::string(SubBenchmarkName(id)) + "_iterations");
    for (const char* name : {"failing_test", "failure", "version", "host_name", "cpu_description", "run_id",
                             "benchmark_repetitions_fixed_tables", "benchmark_repetitions_random_table",
                             "quick_run", "build"})
        header.push_back(name);
    return header;
}

// What the whole file shares, on every row: the build, the machine and how
// the workloads were repeated.
std::vector<std::string> ContextFields(const ResultsContext& context)
{
    return {context.Version,
            context.HostName,
            context.CpuDescriptionPlain,
            context.RunId,
            std::to_string(context.Repetitions.FixedTables),
            std::to_string(context.Repetitions.RandomTable),
            context.Repetitions.Quick ? "1" : "0",
            context.Build};
}

// The call count of each sub-benchmark's timed runs; empty fields where a
// line has no runs.
std::vector<std::string> IterationFields(const MeasurementRecord& record)
{
    std::vector<std::string> fields;
    for (const SubBenchmarkMeasurement& sub : record.SubBenchmarks)
        fields.push_back(record.Kind == RecordKind::Benchmark ? std::to_string(sub.CallsPerRun) : "");
    return fields;
}

// The test that failed first and why, on a failed validation's row.
std::vector<std::string> FailureFields(const MeasurementRecord& record)
{
    if (record.Kind != RecordKind::Validation || record.Failure.empty())
        return {"", ""};
    return {std::to_string(record.FailingTest), record.Failure};
}

// What the kernel and the processor said happened around each timed run
// (-1 for what the system did not tell), behind the other fields so that
// their columns stay where they were; empty where a line has no runs.
std::vector<std::string> DisturbanceFields(const MeasurementRecord& record)
{
    constexpr std::size_t FieldCount =
        SubBenchmarksPerBenchmark * TimedRunsPerSubBenchmark * std::size(DisturbanceFigures);
    if (record.Kind != RecordKind::Benchmark)
        return std::vector<std::string>(FieldCount, "");
    std::vector<std::string> fields;
    for (std::size_t sub = 0; sub < record.SubBenchmarks.size(); ++sub) {
        const TimedRuns& runs = record.SubBenchmarks[sub].Runs;
        for (std::size_t run = 0; run < runs.Readings.size(); ++run) {
            const RunReadings& readings = runs.Readings[run];
            const RunFigures& figures = record.Figures[sub].Runs[run];
            fields.push_back(std::to_string(readings.InvoluntarySwitches));
            fields.push_back(std::to_string(readings.ThreadCpuNanoseconds));
            fields.push_back(std::to_string(readings.ProcessorBefore));
            fields.push_back(std::to_string(readings.ProcessorAfter));
            fields.push_back(NumberText(figures.InterruptAndStealShare));
            fields.push_back(NumberText(figures.ClockRateDeviation));
            fields.push_back(figures.Disturbed ? "1" : "0");
        }
    }
    return fields;
}

// The fields between the leading ones and the trailing ones: the scaled
// times, their total and every timed run, or empty fields where a line has
// no times.
std::vector<std::string> TimeFields(const MeasurementRecord& record)
{
    constexpr std::size_t FieldCount = SubBenchmarksPerBenchmark + 1 + SubBenchmarksPerBenchmark * TimedRunsPerSubBenchmark;
    if (record.Kind != RecordKind::Benchmark)
        return std::vector<std::string>(FieldCount, "");
    std::vector<std::string> fields;
    for (const SubBenchmarkMeasurement& sub : record.SubBenchmarks)
        fields.push_back(std::to_string(sub.ScaledTime));
    fields.push_back(std::to_string(TotalTime(record)));
    for (const SubBenchmarkFigures& sub : record.Figures)
        for (const RunFigures& run : sub.Runs)
            fields.push_back(NumberText(run.RunTime));
    return fields;
}

// Whether the processor's own counters were read in any timed run: only
// then do the rows carry them, so that a machine without them writes the
// file it always wrote.
bool AnyHardwareCounts(const std::vector<MeasurementRecord>& records)
{
    for (const MeasurementRecord& record : records)
        if (record.Kind == RecordKind::Benchmark)
            for (const SubBenchmarkMeasurement& sub : record.SubBenchmarks)
                for (const RunReadings& readings : sub.Runs.Readings)
                    if (readings.HardwareCycles >= 0)
                        return true;
    return false;
}

// Cycles and instructions per call in each sub-benchmark's kept run, as the
// JSON's entries carry them; empty where they were not read.
std::vector<std::string> HardwareCountFields(const MeasurementRecord& record)
{
    std::vector<std::string> fields;
    for (std::size_t sub = 0; sub < record.SubBenchmarks.size(); ++sub) {
        CountsPerCall counts;
        const bool read = record.Kind == RecordKind::Benchmark && KeptRunCountsPerCall(record, sub, counts);
        for (const double count : {counts.Cycles, counts.Instructions})
            fields.push_back(read ? NumberText(count) : "");
    }
    return fields;
}

std::string Verdict(const MeasurementRecord& record)
{
    switch (record.Kind) {
    case RecordKind::FailedBenchmark:
        return "Failed";
    case RecordKind::Validation:
        return record.Passed ? "Passed" : "Failed";
    case RecordKind::Benchmark:
    case RecordKind::Unmeasured:
        break;
    }
    return "";
}

}  // namespace

void CsvResultsWriter::Write(std::ostream& sink, const ResultsContext& context,
                             const std::vector<MeasurementRecord>& records) const
{
    const bool hardware = AnyHardwareCounts(records);
    std::vector<std::string> header = HeaderRow();
    if (hardware)
        for (const SubBenchmarkId id : SubBenchmarkIds)
            for (const char* figure : {"_cycles", "_instructions"})
                header.push_back(SubBenchmarkName(id) + std::string(figure));
    sink << CsvRow(header) << '\n';
    for (const MeasurementRecord& record : records) {
        if (record.Kind == RecordKind::Unmeasured)
            continue;
        std::vector<std::string> fields = {record.Kind == RecordKind::Validation ? "validation" : "benchmark",
                                           record.Candidate, record.Digit, Verdict(record)};
        for (std::string& field : TimeFields(record))
            fields.push_back(std::move(field));
        fields.push_back(context.MachineTag);
        fields.push_back(IsoDateTimeText(record.Moment));
        for (auto* part : {&DisturbanceFields, &IterationFields, &FailureFields})
            for (std::string& field : (*part)(record))
                fields.push_back(std::move(field));
        for (std::string& field : ContextFields(context))
            fields.push_back(std::move(field));
        if (hardware)
            for (std::string& field : HardwareCountFields(record))
                fields.push_back(std::move(field));
        sink << CsvRow(fields) << '\n';
    }
}
