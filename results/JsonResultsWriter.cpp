#include "benchmark/DisturbedRuns.h"
#include "platform/IsoDateTime.h"
#include "results/ResultsWriter.h"
#include "results/Statistics.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

// The machine checks by name, and whether the processor clock follows the
// load, as tools that read this format expect it.
Json MachineChecksObject(const ResultsContext& context)
{
    Json checks = Json::object();
    for (const MachineCheck& check : context.MachineChecks)
        checks[check.Name] = {{"found", check.Found}, {"warning", check.Warning}};
    return checks;
}

bool CpuScalingEnabled(const ResultsContext& context)
{
    for (const MachineCheck& check : context.MachineChecks)
        if (check.Name == "cpu_scaling")
            return check.Found != "performance" && check.Found != "unknown";
    return false;
}

Json ContextObject(const ResultsContext& context)
{
    Json caches = Json::array();
    for (const CacheLevel& cache : context.Caches)
        caches.push_back({{"type", cache.Type}, {"level", cache.Level}, {"size", cache.SizeBytes}, {"num_sharing", 0}});
    return {
        {"date", context.IsoDateTime},
        {"host_name", context.HostName},
        {"executable", context.Executable},
        {"num_cpus", context.CpuCount},
        {"mhz_per_cpu", static_cast<int64_t>(context.Mhz + 0.5)},
        {"cpu_scaling_enabled", CpuScalingEnabled(context)},
        {"caches", caches},
        {"library_build_type", "release"},
        {"version", context.Version},
        {"compiler", context.CompilerName},
        {"compiler_settings", context.CompilerSettings},
        {"os", context.OsName},
        {"cpu_description", context.CpuDescription},
        {"vendor_features", context.VendorFeatures},
        {"target_class", context.TargetClass},
        {"machine_tag", context.MachineTag},
        {"machine_checks", MachineChecksObject(context)},
    };
}

// What every entry of one sub-benchmark of one report line shares.
Json EntryBase(const MeasurementRecord& record, int sub, int reportLine, const std::string& name,
               const std::string& runType)
{
    const SubBenchmarkMeasurement& measured = record.SubBenchmarks[static_cast<std::size_t>(sub)];
    const std::string runName = record.Candidate + "/" + SubBenchmarkName(SubBenchmarkIds[static_cast<std::size_t>(sub)]);
    return {
        {"name", name.empty() ? runName : name},
        {"family_index", sub},
        {"per_family_instance_index", 0},
        {"run_name", runName},
        {"run_type", runType},
        {"repetitions", TimedRunsPerSubBenchmark},
        {"threads", 1},
        {"iterations", measured.CallsPerRun},
        {"candidate", record.Candidate},
        {"alignment_digit", record.Digit},
        {"report_line", reportLine},
        {"run_date", IsoDateTimeText(record.Moment)},
    };
}

// What the kernel and the processor said happened around one timed run;
// -1 for what the system did not tell.
void AddDisturbance(Json& entry, const TimedRuns& runs, int run)
{
    const SubBenchmarkDisturbance judgement = JudgeTimedRuns(runs);
    const std::size_t index = static_cast<std::size_t>(run);
    const RunReadings& readings = runs.Readings[index];
    entry["involuntary_context_switches"] = readings.InvoluntarySwitches;
    entry["thread_cpu_time"] = readings.ThreadCpuNanoseconds;
    entry["processor_before"] = readings.ProcessorBefore;
    entry["processor_after"] = readings.ProcessorAfter;
    entry["interrupt_and_steal_share"] = InterruptAndStealShare(readings);
    entry["clock_rate_deviation"] = ClockRateDeviation(readings, judgement.ReferenceRate);
    entry["kept_run"] = run == judgement.KeptRun;
    entry["disturbed"] = judgement.Reasons[index] != 0;
    entry["disturbance"] = DescribeDisturbance(judgement.Reasons[index], readings, judgement.ReferenceRate);
}

// One timed run. The thread is busy in the candidate for the whole run, so
// its processor time is the elapsed time.
Json IterationEntry(const MeasurementRecord& record, int sub, int reportLine, int run)
{
    const std::vector<double> times = RunNanoseconds(record, sub);
    Json entry = EntryBase(record, sub, reportLine, "", "iteration");
    entry["repetition_index"] = run;
    entry["real_time"] = times[static_cast<std::size_t>(run)];
    entry["cpu_time"] = times[static_cast<std::size_t>(run)];
    entry["time_unit"] = "ns";
    entry["scaled_time"] = record.SubBenchmarks[static_cast<std::size_t>(sub)].ScaledTime;
    entry["total_time"] = TotalTime(record);
    AddDisturbance(entry, record.SubBenchmarks[static_cast<std::size_t>(sub)].Runs, run);
    return entry;
}

struct Aggregate {
    const char* Name;
    double (*Of)(std::span<const double>);
    const char* Unit;
};
const Aggregate Aggregates[] = {
    {"mean", &SampleMean, "time"},
    {"median", &SampleMedian, "time"},
    {"stddev", &SampleStdDev, "time"},
    {"cv", &SampleCv, "percentage"},
};

Json AggregateEntry(const MeasurementRecord& record, int sub, int reportLine, const Aggregate& aggregate)
{
    const std::vector<double> times = RunNanoseconds(record, sub);
    const std::string name =
        record.Candidate + "/" + SubBenchmarkName(SubBenchmarkIds[static_cast<std::size_t>(sub)]) + "_" + aggregate.Name;
    Json entry = EntryBase(record, sub, reportLine, name, "aggregate");
    entry["aggregate_name"] = aggregate.Name;
    entry["aggregate_unit"] = aggregate.Unit;
    entry["iterations"] = TimedRunsPerSubBenchmark;
    const double value = aggregate.Of(times);
    entry["real_time"] = value;
    entry["cpu_time"] = value;
    entry["time_unit"] = "ns";
    entry["scaled_time"] = record.SubBenchmarks[static_cast<std::size_t>(sub)].ScaledTime;
    entry["total_time"] = TotalTime(record);
    return entry;
}

Json ValidationEntry(const MeasurementRecord& record, int reportLine)
{
    Json entry = {
        {"name", record.Candidate},
        {"alignment_digit", record.Digit},
        {"report_line", reportLine},
        {"verdict", record.Passed ? "Passed" : "Failed"},
        {"run_date", IsoDateTimeText(record.Moment)},
    };
    if (!record.Failure.empty()) {
        entry["failing_test"] = record.FailingTest;
        entry["failure"] = record.Failure;
    }
    return entry;
}

// A benchmark that failed has no times. It stays out of "benchmarks",
// where tools that compare times expect every entry to have them.
Json FailedBenchmarkEntry(const MeasurementRecord& record, int reportLine)
{
    return {
        {"name", record.Candidate},
        {"alignment_digit", record.Digit},
        {"report_line", reportLine},
        {"error_message", "Failed"},
        {"run_date", IsoDateTimeText(record.Moment)},
    };
}

}  // namespace

TStringList JsonResultsWriter::Lines(const ResultsContext& context, const std::vector<MeasurementRecord>& records) const
{
    Json benchmarks = Json::array();
    Json failedBenchmarks = Json::array();
    Json validations = Json::array();
    for (std::size_t line = 0; line < records.size(); ++line) {
        const MeasurementRecord& record = records[line];
        const int reportLine = static_cast<int>(line) + 1;
        switch (record.Kind) {
        case RecordKind::Benchmark:
            for (int sub = 0; sub < SubBenchmarksPerBenchmark; ++sub) {
                for (int run = 0; run < TimedRunsPerSubBenchmark; ++run)
                    benchmarks.push_back(IterationEntry(record, sub, reportLine, run));
                for (const Aggregate& aggregate : Aggregates)
                    benchmarks.push_back(AggregateEntry(record, sub, reportLine, aggregate));
            }
            break;
        case RecordKind::FailedBenchmark:
            failedBenchmarks.push_back(FailedBenchmarkEntry(record, reportLine));
            break;
        case RecordKind::Validation:
            validations.push_back(ValidationEntry(record, reportLine));
            break;
        case RecordKind::Unmeasured:
            break;
        }
    }
    const Json document = {{"context", ContextObject(context)},
                           {"benchmarks", benchmarks},
                           {"failed_benchmarks", failedBenchmarks},
                           {"validations", validations}};

    TStringList lines;
    std::istringstream text(document.dump(2, ' ', false, Json::error_handler_t::replace));
    for (std::string line; std::getline(text, line);)
        lines.Add(line);
    return lines;
}
