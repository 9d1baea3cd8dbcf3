#include "benchmark/DisturbedRuns.h"
#include "candidates/CandidateTable.h"
#include "platform/IsoDateTime.h"
#include "results/ContextJson.h"
#include "results/ResultsWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <set>

namespace {

using Json = nlohmann::ordered_json;

// Raised whenever a reader of an earlier layout would take a field wrongly:
// 2 has times per iteration where 1 had the whole run's.
constexpr int JsonSchemaVersion = 2;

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

}  // namespace

Json ContextObject(const ResultsContext& context)
{
    Json caches = Json::array();
    for (const SystemCache& cache : context.Caches)
        caches.push_back({{"type", cache.Type},
                          {"level", cache.Level},
                          {"size", cache.SizeBytes},
                          {"num_sharing", cache.NumSharing}});
    return {
        {"date", context.IsoDateTime},
        {"host_name", context.HostName},
        {"executable", context.ExecutablePath.empty() ? context.Executable : context.ExecutablePath},
        {"num_cpus", context.CpuCount},
        {"mhz_per_cpu", static_cast<int64_t>(context.Mhz + 0.5)},
        {"cpu_scaling_enabled", CpuScalingEnabled(context)},
        {"caches", caches},
        {"load_avg", context.LoadAverages},
        {"library_build_type", "release"},
        {"schema_version", JsonSchemaVersion},
        {"run_id", context.RunId},
        {"version", context.Version},
        {"compiler", context.CompilerName},
        {"compiler_settings", context.CompilerSettings},
        {"build", context.Build},
        {"os", context.OsName},
        {"cpu_description", context.CpuDescriptionPlain},
        {"vendor_features", context.VendorFeatures},
        {"target_class", context.TargetClass},
        {"machine_tag", context.MachineTag},
        {"benchmark_repetitions",
         {{"fixed_tables", context.Repetitions.FixedTables}, {"random_table", context.Repetitions.RandomTable}}},
        {"quick_run", context.Repetitions.Quick},
        {"machine_checks", MachineChecksObject(context)},
        {"hardware_counters", context.HardwareCounters},
    };
}

namespace {

// One sub-benchmark of one report line. Times are per iteration (one
// candidate call), as tools that read this layout take them; the whole
// run's times have keys of their own.
struct SubBenchmarkView {
    const MeasurementRecord& Record;
    int Sub;
    int ReportLine;
    int Family;  // the candidate's, shared by its report lines

    const SubBenchmarkMeasurement& Measured() const { return Record.SubBenchmarks[static_cast<std::size_t>(Sub)]; }
    const SubBenchmarkFigures& Figures() const { return Record.Figures[static_cast<std::size_t>(Sub)]; }
    std::string RunName() const
    {
        return Record.Candidate + "/" + SubBenchmarkName(SubBenchmarkIds[static_cast<std::size_t>(Sub)]);
    }
};

// What every entry of the sub-benchmark shares, before its own fields. A
// candidate is one family and its sub-benchmarks the family's instances,
// so that the index pair names one benchmark, as readers that group by it
// expect.
Json EntryBase(const SubBenchmarkView& view, const std::string& name, const std::string& runType)
{
    return {
        {"name", name},
        {"family_index", view.Family},
        {"per_family_instance_index", view.Sub},
        {"run_name", view.RunName()},
        {"run_type", runType},
        {"repetitions", TimedRunsPerSubBenchmark},
        {"threads", 1},
        {"iterations", view.Measured().CallsPerRun},
        {"candidate", view.Record.Candidate},
        {"alignment_digit", view.Record.Digit},
        {"report_line", view.ReportLine},
        {"run_date", IsoDateTimeText(view.Record.Moment)},
    };
}

// The entry's times in ns per iteration, the whole run's, and the line's
// scaled times, after its own fields.
void AddTimes(Json& entry, const SubBenchmarkView& view, double realTime, double cpuTime, double runTime)
{
    entry["real_time"] = realTime;
    entry["cpu_time"] = cpuTime;
    entry["time_unit"] = "ns";
    entry["run_real_time"] = runTime;
    entry["scaled_time"] = view.Measured().ScaledTime;
    entry["total_time"] = TotalTime(view.Record);
}

// The processor's own counts per call, as perf counters appear in this
// layout; only where they were read, since a count is never made up.
void AddHardwareCounts(Json& entry, const RunReadings& readings, int64_t calls)
{
    if (readings.HardwareCycles < 0 || readings.HardwareInstructions < 0 || calls <= 0)
        return;
    entry["cycles"] = static_cast<double>(readings.HardwareCycles) / static_cast<double>(calls);
    entry["instructions"] = static_cast<double>(readings.HardwareInstructions) / static_cast<double>(calls);
}

// What the kernel and the processor said happened around one timed run;
// -1 for what the system did not tell.
void AddDisturbance(Json& entry, const SubBenchmarkView& view, int run)
{
    const std::size_t index = static_cast<std::size_t>(run);
    const RunReadings& readings = view.Measured().Runs.Readings[index];
    const RunFigures& figures = view.Figures().Runs[index];
    entry["involuntary_context_switches"] = readings.InvoluntarySwitches;
    entry["thread_cpu_time"] = readings.ThreadCpuNanoseconds;
    entry["processor_before"] = readings.ProcessorBefore;
    entry["processor_after"] = readings.ProcessorAfter;
    entry["interrupt_and_steal_share"] = figures.InterruptAndStealShare;
    entry["clock_rate_deviation"] = figures.ClockRateDeviation;
    entry["kept_run"] = figures.Kept;
    entry["disturbed"] = figures.Disturbed;
    entry["disturbance"] = figures.Disturbance;
    AddHardwareCounts(entry, readings, view.Measured().CallsPerRun);
}

Json IterationEntry(const SubBenchmarkView& view, int run)
{
    const RunFigures& figures = view.Figures().Runs[static_cast<std::size_t>(run)];
    Json entry = EntryBase(view, view.RunName(), "iteration");
    entry["repetition_index"] = run;
    AddTimes(entry, view, figures.RealTime, figures.CpuTime, figures.RunTime);
    AddDisturbance(entry, view, run);
    return entry;
}

Json AggregateEntry(const SubBenchmarkView& view, const AggregateFigures& aggregate)
{
    Json entry = EntryBase(view, view.RunName() + "_" + aggregate.Name, "aggregate");
    entry["aggregate_name"] = aggregate.Name;
    entry["aggregate_unit"] = aggregate.Unit;
    entry["iterations"] = TimedRunsPerSubBenchmark;
    AddTimes(entry, view, aggregate.RealTime, aggregate.CpuTime, aggregate.RunTime);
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

std::string HexAddress(uint64_t address)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%" PRIX64, address);
    return text;
}

// A benchmark that failed has no times. It stays out of "benchmarks",
// where tools that compare times expect every entry to have them.
// Its error message says why it failed; a fault adds its signal, the
// addresses in hexadecimal (a 64-bit address outgrows a JSON reader's
// exact integers) and the sub-benchmark it struck in.
Json FailedBenchmarkEntry(const MeasurementRecord& record, int reportLine)
{
    const FailureReason& reason = record.Reason;
    Json entry = {
        {"name", record.Candidate},
        {"alignment_digit", record.Digit},
        {"report_line", reportLine},
        {"error_message", reason.Empty() ? "Failed" : reason.Message},
        {"run_date", IsoDateTimeText(record.Moment)},
    };
    if (!reason.SubBenchmark.empty())
        entry["sub_benchmark"] = reason.SubBenchmark;
    if (reason.Signal != 0) {
        entry["signal"] = reason.Signal;
        entry["fault_address"] = HexAddress(reason.Address);
        if (reason.Instruction != 0)
            entry["fault_instruction"] = HexAddress(reason.Instruction);
    }
    return entry;
}

// Where each candidate of the report comes from, once per name in report
// order: built into the tool, or a library by its path and SHA-256, so that
// a history of files can tell a changed library from a changed machine.
Json CandidatesArray(const std::vector<MeasurementRecord>& records)
{
    Json candidates = Json::array();
    std::set<std::string> named;
    for (const MeasurementRecord& record : records) {
        if (record.Kind == RecordKind::Unmeasured || !named.insert(record.Candidate).second)
            continue;
        const auto& table = CandidateTable();
        const auto row = std::find_if(table.begin(), table.end(),
                                      [&](const CandidateRow& r) { return r.DisplayName == record.Candidate; });
        Json entry = {{"name", record.Candidate}};
        if (row == table.end()) {
            entry["origin"] = "unknown";
        } else if (row->Origin == CandidateOrigin::Loaded) {
            entry["origin"] = "loaded";
            entry["library"] = row->LibraryPath;
            entry["sha256"] = row->LibrarySha256;
        } else {
            entry["origin"] = "built-in";
        }
        candidates.push_back(entry);
    }
    return candidates;
}

}  // namespace

void JsonResultsWriter::Write(std::ostream& sink, const ResultsContext& context,
                              const std::vector<MeasurementRecord>& records) const
{
    Json benchmarks = Json::array();
    Json failedBenchmarks = Json::array();
    Json validations = Json::array();
    std::map<std::string, int> families;
    for (std::size_t line = 0; line < records.size(); ++line) {
        const MeasurementRecord& record = records[line];
        const int reportLine = static_cast<int>(line) + 1;
        switch (record.Kind) {
        case RecordKind::Benchmark: {
            const int family = families.emplace(record.Candidate, static_cast<int>(families.size())).first->second;
            for (int sub = 0; sub < SubBenchmarksPerBenchmark; ++sub) {
                const SubBenchmarkView view{record, sub, reportLine, family};
                for (int run = 0; run < TimedRunsPerSubBenchmark; ++run)
                    benchmarks.push_back(IterationEntry(view, run));
                for (const AggregateFigures& aggregate : view.Figures().Aggregates)
                    benchmarks.push_back(AggregateEntry(view, aggregate));
            }
            break;
        }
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
                           {"candidates", CandidatesArray(records)},
                           {"benchmarks", benchmarks},
                           {"failed_benchmarks", failedBenchmarks},
                           {"validations", validations}};

    sink << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}
