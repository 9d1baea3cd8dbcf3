// JSON in Google Benchmark's layout, checked field by field against the
// measured runs and read by Google Benchmark's own compare.py; CSV read back
// by Python's csv module.
#include "platform/IsoDateTime.h"
#include "results/ResultsWriter.h"
#include "runner/MachineContext.h"
#include "tests/results/ExternalTool.h"
#include "tests/results/KnownRuns.h"
#include "tests/support/FormFixture.h"
#include "tests/support/WholeFile.h"
#include "tests/support/WrittenLines.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>
#include <stdlib.h>

namespace {

using Json = nlohmann::json;

// Every field has a fixed value, so the tests can compare whole header lines, JSON fields and CSV
// rows literally, whatever machine they run on.
ResultsContext KnownContext()
{
    ResultsContext context;
    context.DateText = "12/22/26";
    context.TimeText = "05:23:02";
    context.IsoDateTime = "2026-12-22T05:23:02+00:00";
    context.HostName = "bench-host";
    context.Executable = "strlcomp-bench";
    context.Version = "0.2.0";
    context.CompilerName = "GCC-12.2.0";
    context.CompilerSettings = "A- S- O+";
    context.Build = "i386";
    context.OsName = "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP";
    context.CpuDescription = "Some CPU, 2993.1 MHz";
    context.VendorFeatures = "Intel MMX SSE SSE2 SSE3";
    context.TargetClass = "Blended_SSE2";
    context.MachineTag = "Blended_SSE2_Intel_F6_M85";
    // Exported as the whole number 2993 under mhz_per_cpu; the fraction survives only in the CPU's
    // description.
    context.Mhz = 2993.1;
    context.CpuCount = 4;
    context.Caches = {{"Data", 1, 32768, 1}, {"Unified", 3, 33554432, 8}};
    context.RunId = "0b7e5f43-8a53-4b1e-9d3c-2f4a6b8c1d2e";
    context.ExecutablePath = "/opt/bench/strlcomp-bench";
    context.CpuDescriptionPlain = "Some CPU, 2993.1 MHz";
    // Differs from the plain description only in its decimal comma, so a test can see which of the
    // two was used: the results file's header line shows 2993,1 and the JSON and CSV exports show
    // 2993.1.
    context.CpuDescription = "Some CPU, 2993,1 MHz";
    context.LoadAverages = {0.5, 1.25, 2.0};
    // In order, the repetitions for the fixed tables, those for the random table, and whether the
    // run was a quick one.
    context.Repetitions = {3000, 100, false};
    return context;
}

// Parsing throws on malformed text, so a broken export fails the calling test before any field is
// looked at.
Json ParsedJson(const TStringList& lines)
{
    return Json::parse(lines.Text());
}

// A folder of its own for the files a test hands to other tools.
class ExportFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The array must be writable, since mkdtemp puts the generated name in place of the X.
        char name[] = "/tmp/strlcomp-export-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }
    std::string PathOf(const std::string& name) const { return (Folder / name).string(); }
    std::filesystem::path Folder;
};

TEST(ResultsHeader, TheHeaderLinesComeFromTheContext)
{
    const ResultsContext context = KnownContext();
    // The second argument becomes the word before "version", which tells a benchmark block from a
    // validation block.
    EXPECT_EQ(ResultsHeaderLine1(context, "benchmark"),
              "[12/22/26 05:23:02] Running \"strlcomp-bench\" benchmark version 0.2.0 with compiler settings: "
              "\"A- S- O+\".");
    EXPECT_EQ(ResultsHeaderLine2(context), "OS: \"Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP\". CPU :\"Some "
                                           "CPU, 2993,1 MHz / Intel MMX SSE SSE2 SSE3\".");
}

TEST(ResultsContextTest, TheBatchsStartNotTheMomentOfWritingTellsTheMachine)
{
    // The start lies 1000 seconds after the epoch, far from the present, so a context that took
    // its date from the clock at the time of writing could not pass for the right one.
    const BatchConditions start{1000, {{"load_average", "16.89", "the load average is 16.89"}}, {16.89, 9.5, 4.0}};
    const ResultsContext context = GatherResultsContext("Tag", start);
    EXPECT_EQ(context.IsoDateTime, IsoDateTimeText(1000));
    ASSERT_EQ(context.MachineChecks.size(), 1u);
    EXPECT_EQ(context.MachineChecks[0].Found, "16.89");
    EXPECT_EQ(context.LoadAverages, start.LoadAverages);
    // The block's header line tells when it was written, as it always has.
    EXPECT_GT(context.Moment, 1000);
    // Two contexts of the same batch start still get different ids, because the id is made anew on
    // each call.
    EXPECT_NE(context.RunId, GatherResultsContext("Tag", start).RunId);
    EXPECT_EQ(context.RunId.size(), 36u);
    // In a UUID's text form of 36 characters, position 14 holds the version digit, and 4 marks a
    // randomly generated one.
    EXPECT_EQ(context.RunId[14], '4');
}

class JsonExportTest : public FormFixture {};

TEST_F(JsonExportTest, EveryTimedRunAndItsAggregatesAsMeasured)
{
    {
        // The known times are in force only inside this block, which must therefore contain the
        // click that starts the benchmark; the records it leaves in the report outlast the block.
        const ScopedKnownRuns known(1);
        form.FunctionSelectionRadioGroup.SetItemIndex(6);
        form.BenchmarkButtonClick(nullptr);
    }
    // It becomes the second record of the report, hence report_line 2 in the export, which counts
    // from 1.
    form.AddReportLine(ValidationRecord("StrLComp_XQZ_PAS_1_b", "4", 1798000000, false));
    // A line without figures. It must add nothing: the export still holds 27 benchmark entries and
    // a single validation.
    FillReport({"StrLComp_XQZ_PAS_1_c\t8"});
    const std::string candidate = form.FunctionSelectionRadioGroup.Items()[6];
    // Taken from the report and not spelled out, so the test does not depend on which digit the
    // run was given.
    const std::string digit = form.ReportRichEdit.Lines.Records()[0].Digit;

    const Json json = ParsedJson(WrittenLines(JsonResultsWriter(), KnownContext(), form.ReportRichEdit.Lines.Records()));

    const Json& context = json.at("context");
    EXPECT_EQ(context.at("date"), "2026-12-22T05:23:02+00:00");
    EXPECT_EQ(context.at("host_name"), "bench-host");
    EXPECT_EQ(context.at("executable"), "/opt/bench/strlcomp-bench");
    EXPECT_EQ(context.at("num_cpus"), 4);
    EXPECT_EQ(context.at("mhz_per_cpu"), 2993);
    EXPECT_EQ(context.at("load_avg"), Json::parse("[0.5, 1.25, 2.0]"));
    EXPECT_EQ(context.at("schema_version"), 2);
    EXPECT_EQ(context.at("run_id"), "0b7e5f43-8a53-4b1e-9d3c-2f4a6b8c1d2e");
    EXPECT_EQ(context.at("version"), "0.2.0");
    EXPECT_EQ(context.at("compiler"), "GCC-12.2.0");
    EXPECT_EQ(context.at("compiler_settings"), "A- S- O+");
    EXPECT_EQ(context.at("build"), "i386");
    EXPECT_EQ(context.at("os"), "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP");
    // The header line's locale stays out of a file for other tools.
    EXPECT_EQ(context.at("cpu_description"), "Some CPU, 2993.1 MHz");
    EXPECT_EQ(context.at("vendor_features"), "Intel MMX SSE SSE2 SSE3");
    EXPECT_EQ(context.at("target_class"), "Blended_SSE2");
    EXPECT_EQ(context.at("machine_tag"), "Blended_SSE2_Intel_F6_M85");
    EXPECT_EQ(context.at("benchmark_repetitions"), Json::parse(R"({"fixed_tables":3000,"random_table":100})"));
    EXPECT_EQ(context.at("quick_run"), false);
    EXPECT_EQ(context.at("caches"),
              Json::parse(R"([{"type":"Data","level":1,"size":32768,"num_sharing":1},
                              {"type":"Unified","level":3,"size":33554432,"num_sharing":8}])"));

    const Json& benchmarks = json.at("benchmarks");
    // Three sub-benchmarks, each with five runs and the four aggregates mean, median, stddev and
    // cv: 27 entries.
    ASSERT_EQ(benchmarks.size(), 3u * (5 + 4));
    // The iterations expected for each sub-benchmark, 36972, 100000 and 37446. They are the
    // divisors that turn a whole run's time into the time per iteration.
    const int64_t calls[] = {79 * 78 * 2 * 3, 100 * 100 * 2 * 5, 79 * 79 * 2 * 3};
    // In seconds for a whole run, so they are multiplied by 1e9 before they are compared with
    // nanoseconds. The cv is checked apart from these because it is a ratio and not a time.
    const struct {
        const char* Name;
        double Seconds[3];
    } aggregates[] = {
        {"mean", {5.0, 2.0, 8.2}},
        {"median", {5.0, 2.0, 8.0}},
        {"stddev", {0.790569415, 0.707106781, 1.303840481}},
    };
    // Times per iteration, as the readers of this layout take them; the
    // whole run's beside them under a key of our own.
    const double cpuPerRun = static_cast<double>(KnownThreadCpuPerRun);
    // Each sub-benchmark fills nine entries in a row: runs at 0 to 4, mean, median and stddev at 5
    // to 7, cv at 8. For s = 1 the runs are entries 9 to 13 and the cv is entry 17.
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        const auto iterations = static_cast<double>(calls[s]);
        const std::string runName = candidate + "/Benchmark" + std::to_string(s + 1);
        for (int r = 0; r < 5; ++r) {
            const Json& entry = benchmarks[static_cast<std::size_t>(s * 9 + r)];
            const auto runTime = static_cast<double>(KnownRunTimes[s][r]);
            EXPECT_EQ(entry.at("name"), runName);
            EXPECT_EQ(entry.at("run_name"), runName);
            EXPECT_EQ(entry.at("family_index"), 0);
            EXPECT_EQ(entry.at("per_family_instance_index"), s);
            EXPECT_EQ(entry.at("run_type"), "iteration");
            EXPECT_EQ(entry.at("repetitions"), 5);
            EXPECT_EQ(entry.at("repetition_index"), r);
            EXPECT_EQ(entry.at("iterations"), calls[s]);
            EXPECT_DOUBLE_EQ(entry.at("real_time").get<double>(), runTime / iterations);
            EXPECT_DOUBLE_EQ(entry.at("cpu_time").get<double>(), cpuPerRun / iterations);
            EXPECT_EQ(entry.at("time_unit"), "ns");
            EXPECT_EQ(entry.at("run_real_time").get<double>(), runTime);
            EXPECT_EQ(entry.at("thread_cpu_time"), KnownThreadCpuPerRun);
            // The scaled time belongs to the sub-benchmark and the total to the whole report line,
            // so both are repeated on each of its runs. The total is 1032 + 325 + 1785 = 3142.
            EXPECT_EQ(entry.at("scaled_time"), KnownScaledTimes[s]);
            EXPECT_EQ(entry.at("total_time"), 3142);
            EXPECT_EQ(entry.at("alignment_digit"), digit);
        }
        for (int a = 0; a < 3; ++a) {
            const Json& entry = benchmarks[static_cast<std::size_t>(s * 9 + 5 + a)];
            EXPECT_EQ(entry.at("name"), runName + "_" + aggregates[a].Name);
            EXPECT_EQ(entry.at("run_name"), runName);
            EXPECT_EQ(entry.at("per_family_instance_index"), s);
            EXPECT_EQ(entry.at("run_type"), "aggregate");
            EXPECT_EQ(entry.at("aggregate_name"), aggregates[a].Name);
            EXPECT_EQ(entry.at("aggregate_unit"), "time");
            // The reference figures above carry nine digits.
            const double perIteration = aggregates[a].Seconds[s] * 1e9 / iterations;
            // The tolerance grows with the value, since a fixed one would be too strict or too
            // loose across the three sub-benchmarks.
            EXPECT_NEAR(entry.at("real_time").get<double>(), perIteration, perIteration * 1e-9);
            // Every run has the same CPU time, so its mean and median equal a single run's and its
            // standard deviation, index 2, is 0.
            EXPECT_NEAR(entry.at("cpu_time").get<double>(), a == 2 ? 0.0 : cpuPerRun / iterations, 1e-6);
            EXPECT_NEAR(entry.at("run_real_time").get<double>(), aggregates[a].Seconds[s] * 1e9, 1.0);
            EXPECT_EQ(entry.at("time_unit"), "ns");
            EXPECT_EQ(entry.at("scaled_time"), KnownScaledTimes[s]);
        }
        const Json& cv = benchmarks[static_cast<std::size_t>(s * 9 + 8)];
        EXPECT_EQ(cv.at("name"), runName + "_cv");
        EXPECT_EQ(cv.at("aggregate_unit"), "percentage");
        // The standard deviation divided by the mean, a plain fraction despite the unit
        // "percentage": 0.790569415 / 5.0 is about 0.158 for the first sub-benchmark.
        EXPECT_NEAR(cv.at("real_time").get<double>(), aggregates[2].Seconds[s] / aggregates[0].Seconds[s], 1e-9);
    }

    EXPECT_EQ(json.at("validations"), Json::parse(R"([{"name":"StrLComp_XQZ_PAS_1_b","alignment_digit":"4",
        "report_line":2,"verdict":"Failed","run_date":")" + IsoDateTimeText(1798000000) + R"("}])"));
    // A failed validation belongs under validations and must not be counted as a failed benchmark
    // too.
    EXPECT_TRUE(json.at("failed_benchmarks").empty());
}

// A record whose second run of Benchmark2 was switched out and moved, and
// the machine checks of a scaling, loaded machine.
TEST(DisturbanceExport, EveryRunsReadingsAndTheMachineChecksInJsonAndCsv)
{
    MeasurementRecord record = KnownBenchmarkRecord("StrLCompRTL_a", "0");
    for (SubBenchmarkMeasurement& sub : record.SubBenchmarks)
        for (RunReadings& run : sub.Runs.Readings)
            run = {0, 2, 2, 1, 0, 100, 3000, 1000};
    RunReadings& moved = record.SubBenchmarks[1].Runs.Readings[1];
    moved.InvoluntarySwitches = 4;
    moved.ProcessorAfter = 5;
    // A quarter more than the 3000 of the other runs, which shows as a clock rate deviation of
    // 0.25 and as "25.0 % faster" in the text.
    moved.TimeStampTicks = 3750;
    record = RemadeBenchmarkRecord(record);
    ResultsContext context = KnownContext();
    context.MachineChecks = {{"cpu_scaling", "powersave", "the processor clock follows the load"},
                             {"load_average", "9.00", "the load average is 9.00"}};

    const Json json = Json::parse(WrittenLines(JsonResultsWriter(), context, {record}).Text());
    EXPECT_EQ(json.at("context").at("cpu_scaling_enabled"), true);
    EXPECT_EQ(json.at("context").at("machine_checks"),
              Json::parse(R"({"cpu_scaling":{"found":"powersave","warning":"the processor clock follows the load"},
                              "load_average":{"found":"9.00","warning":"the load average is 9.00"}})"));
    // With nine entries for each sub-benchmark, entry 9 is the first run of Benchmark2 and entry
    // 10 is the run that was changed.
    const Json& clean = json.at("benchmarks")[9 + 0];
    EXPECT_EQ(clean.at("involuntary_context_switches"), 0);
    EXPECT_EQ(clean.at("interrupt_and_steal_share"), 0.01);
    EXPECT_EQ(clean.at("disturbed"), false);
    EXPECT_EQ(clean.at("kept_run"), true);
    EXPECT_EQ(clean.at("disturbance"), "");
    const Json& disturbed = json.at("benchmarks")[9 + 1];
    EXPECT_EQ(disturbed.at("repetition_index"), 1);
    EXPECT_EQ(disturbed.at("involuntary_context_switches"), 4);
    EXPECT_EQ(disturbed.at("processor_before"), 2);
    EXPECT_EQ(disturbed.at("processor_after"), 5);
    EXPECT_EQ(disturbed.at("clock_rate_deviation"), 0.25);
    EXPECT_EQ(disturbed.at("disturbed"), true);
    // Being disturbed and being kept are told separately: the disturbed run stays in the file with
    // its readings but is marked as not kept.
    EXPECT_EQ(disturbed.at("kept_run"), false);
    EXPECT_EQ(disturbed.at("disturbance"),
              "4 involuntary context switches, a move from processor 2 to 5, a processor clock 25.0 % faster");

    const TStringList csv = WrittenLines(CsvResultsWriter(), context, {record});
    // Row 0 is the header, so the only record is row 1.
    const std::string& row = csv.Items().at(1);
    // Benchmark2, run 2: the figures in their column order.
    EXPECT_NE(row.find(",0,-1,2,2,0.01,0,0,4,-1,2,5,0.01,0.25,1,0,-1,2,2,0.01,0,0,"), std::string::npos) << row;
    // A machine that tells nothing scales nothing.
    context.MachineChecks = {{"cpu_scaling", "unknown", ""}};
    EXPECT_EQ(Json::parse(WrittenLines(JsonResultsWriter(), context, {record}).Text()).at("context").at("cpu_scaling_enabled"),
              false);
}

// What a reader of this layout makes of a file: the benchmarks in the
// order that compare.py sorts them into (family, instance, runs before
// aggregates, repetition), one group per (family, instance) pair, each
// with its name, its runs' ns per iteration and its aggregates' names.
struct ReadBenchmark {
    std::string RunName;
    std::vector<double> NsPerIteration;
    std::vector<double> RunNanoseconds;  // per iteration times iterations
    std::vector<std::string> Aggregates;
};

std::vector<ReadBenchmark> ReadBenchmarks(const Json& document)
{
    // Copied because the document is const and the entries are to be sorted.
    std::vector<Json> entries(document.at("benchmarks").begin(), document.at("benchmarks").end());
    // Since false sorts before true, the runs come before the aggregates of the same benchmark. An
    // entry without a repetition index gets -1, so the aggregates of one benchmark can compare
    // equal.
    const auto key = [](const Json& entry) {
        return std::tuple(entry.at("family_index").get<int>(), entry.at("per_family_instance_index").get<int>(),
                          entry.at("run_type") == "aggregate", entry.value("repetition_index", -1));
    };
    // The sort must be stable: entries with equal keys keep their order in the file, which the
    // tests rely on for the aggregates' names and for the runs of two report lines that share a
    // repetition index.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Json& a, const Json& b) { return key(a) < key(b); });
    const std::map<std::string, double> nanosecondsPer = {{"ns", 1.0}, {"us", 1e3}, {"ms", 1e6}, {"s", 1e9}};
    std::vector<ReadBenchmark> benchmarks;
    // No real index is negative, so the first entry always opens a group and back() below never
    // meets an empty vector.
    std::pair<int, int> current{-1, -1};
    for (const Json& entry : entries) {
        const std::pair<int, int> identity{std::get<0>(key(entry)), std::get<1>(key(entry))};
        if (identity != current) {
            benchmarks.push_back({entry.at("run_name"), {}, {}, {}});
            current = identity;
        }
        ReadBenchmark& benchmark = benchmarks.back();
        // Fails when two differently named benchmarks share an index pair, which would merge them
        // here unnoticed.
        EXPECT_EQ(entry.at("run_name"), benchmark.RunName) << "one index pair, one benchmark";
        if (entry.at("run_type") == "aggregate") {
            benchmark.Aggregates.push_back(entry.at("aggregate_name"));
            continue;
        }
        // Both lookups use at(), so a missing field or a unit outside the table throws instead of
        // counting as zero.
        const double ns = entry.at("real_time").get<double>() * nanosecondsPer.at(entry.at("time_unit"));
        benchmark.NsPerIteration.push_back(ns);
        benchmark.RunNanoseconds.push_back(ns * entry.at("iterations").get<double>());
    }
    return benchmarks;
}

TEST(GoogleBenchmarkLayout, ARecordedFileAndOursMeanTheSameToOneReader)
{
    // Recorded from a small program of the library's own with manual times
    // of 2 us and 6 us per iteration (one family, two instances, 1000
    // iterations) and 5 us (another family, 200 iterations), three
    // repetitions each.
    const std::vector<ReadBenchmark> recorded =
        ReadBenchmarks(Json::parse(ReadWholeFile(std::string(RESULTS_FIXTURES) + "/google-benchmark-recorded.json")));
    ASSERT_EQ(recorded.size(), 3u);
    const double recordedNs[] = {2000, 6000, 5000};
    // Time per iteration times iterations: 2000 ns and 6000 ns times 1000, and 5000 ns times 200.
    const double recordedRunNs[] = {2e6, 6e6, 1e6};
    for (std::size_t b = 0; b < recorded.size(); ++b) {
        SCOPED_TRACE(recorded[b].RunName);
        ASSERT_EQ(recorded[b].NsPerIteration.size(), 3u);
        for (std::size_t r = 0; r < 3; ++r) {
            EXPECT_NEAR(recorded[b].NsPerIteration[r], recordedNs[b], 1e-6);
            EXPECT_NEAR(recorded[b].RunNanoseconds[r], recordedRunNs[b], 1e-3);
        }
        EXPECT_EQ(recorded[b].Aggregates, (std::vector<std::string>{"mean", "median", "stddev", "cv"}));
    }

    // Ours: two candidates, the first on two report lines, whose runs are
    // one benchmark each, as repetitions of one benchmark are.
    const std::vector<MeasurementRecord> records = {KnownBenchmarkRecord("StrLCompRTL_a", "0"),
                                                    KnownBenchmarkRecord("StrLCompRTL_b", "4"),
                                                    KnownBenchmarkRecord("StrLCompRTL_a", "0", 1.25)};
    const std::vector<ReadBenchmark> ours = ReadBenchmarks(ParsedJson(WrittenLines(JsonResultsWriter(), KnownContext(), records)));
    // Two candidates with three sub-benchmarks each. Nine would mean that every report line had
    // become a family of its own.
    ASSERT_EQ(ours.size(), 6u);
    for (std::size_t b = 0; b < ours.size(); ++b) {
        const std::size_t sub = b % 3;
        const std::string candidate = b < 3 ? "StrLCompRTL_a" : "StrLCompRTL_b";
        EXPECT_EQ(ours[b].RunName, candidate + "/Benchmark" + std::to_string(sub + 1));
        const std::size_t runs = b < 3 ? 10 : 5;
        ASSERT_EQ(ours[b].NsPerIteration.size(), runs);
        // Sorted by repetition: the two lines' runs of one repetition together.
        const std::size_t lines = runs / 5;
        for (std::size_t r = 0; r < runs; ++r) {
            const double factor = r % lines == 1 ? 1.25 : 1.0;
            const double runNs = static_cast<double>(KnownRunTimes[sub][r / lines]) * factor;
            EXPECT_NEAR(ours[b].RunNanoseconds[r], runNs, 1e-3);
            // The known records have 1000, 1001 and 1002 iterations, a different number for each
            // sub-benchmark, so a mix-up between them would show.
            EXPECT_NEAR(ours[b].NsPerIteration[r], runNs / static_cast<double>(1000 + sub), 1e-9);
        }
        // Runs are joined across report lines but aggregates are not: each line brings its own
        // four, so ten runs come with eight aggregates and five runs with four.
        EXPECT_EQ(ours[b].Aggregates.size(), runs / 5 * 4);
    }
}

TEST_F(ExportFolder, CompareScriptGroupsEachBenchmarkWithItsPvalueAndAggregates)
{
    const std::string names[] = {"StrLComp_XQZ_PAS_1_a", "StrLCompRTL_b"};
    // The two files differ only in the factor, so the script should report the same relative
    // change for every time.
    for (const auto& [file, factor] : {std::pair{"a.json", 1.0}, std::pair{"b.json", 1.25}}) {
        // A failed benchmark, which has no times, never trips the script.
        std::vector<MeasurementRecord> records = {FailedBenchmarkRecord("StrLComp_XQZ_PAS_1_d", "C", 0)};
        for (const std::string& name : names)
            records.push_back(KnownBenchmarkRecord(name, "0", factor));
        SaveResultsFile(PathOf(file), JsonResultsWriter(), KnownContext(), records);
    }

    // The order matters: the first file is the baseline, so the slower second one shows as a
    // positive change.
    const ToolOutput compared = RunTool(std::string(DebianPython) + " " + CompareScript + " benchmarks " +
                                        PathOf("a.json") + " " + PathOf("b.json"));
    ASSERT_EQ(compared.ExitCode, 0) << compared.Output;
    // Every benchmark's rows stand together: its runs, its p-value, its
    // aggregates, before the next benchmark's first row.
    std::size_t previous = 0;
    for (const std::string& name : names)
        for (const char* sub : {"/Benchmark1", "/Benchmark2", "/Benchmark3"}) {
            const std::string row = name + sub;
            // The trailing space picks a plain run's row; without it the search could stop at a
            // row with a suffix such as _pvalue.
            const std::size_t first = compared.Output.find(row + " ");
            const std::size_t pvalue = compared.Output.find(row + "_pvalue");
            const std::size_t median = compared.Output.find(row + "_median");
            const std::size_t cv = compared.Output.find(row + "_cv");
            // Only the last position needs a check of its own. A name that is not found has the
            // position npos, the largest value there is, so a missing run, p-value or median
            // breaks one of the comparisons below.
            ASSERT_NE(cv, std::string::npos) << row << " in\n" << compared.Output;
            EXPECT_LT(previous, first) << row << " in\n" << compared.Output;
            EXPECT_LT(first, pvalue) << row << " in\n" << compared.Output;
            EXPECT_LT(pvalue, median) << row << " in\n" << compared.Output;
            EXPECT_LT(median, cv) << row << " in\n" << compared.Output;
            // Carries the end of this benchmark's rows to the next one, which must start after it.
            previous = cv;
        }
    // The second run took a quarter longer throughout.
    EXPECT_NE(compared.Output.find("+0.2500"), std::string::npos) << compared.Output;
}

TEST_F(ExportFolder, ExportsEndTheirLinesInLineFeedsAlone)
{
    const std::vector<MeasurementRecord> records = {KnownBenchmarkRecord("StrLCompRTL_a", "0"),
                                                    ValidationRecord("StrLCompRTL_b", "4", 0, true)};
    SaveResultsFile(PathOf("a.json"), JsonResultsWriter(), KnownContext(), records);
    SaveResultsFile(PathOf("a.csv"), CsvResultsWriter(), KnownContext(), records);
    for (const char* file : {"a.json", "a.csv"}) {
        const std::string content = ReadWholeFile(PathOf(file));
        EXPECT_EQ(content.find('\r'), std::string::npos) << file;
        EXPECT_TRUE(content.ends_with("\n")) << file;
    }
}

TEST_F(ExportFolder, CsvReadsBackRowByRowInPython)
{
    // A comma and quotes in one name: the field has to be quoted as a whole and its inner quotes
    // doubled, or the columns after it shift.
    const std::string oddName = "Loaded, \"quick\" one";
    const std::vector<MeasurementRecord> records = {
        KnownBenchmarkRecord(oddName, "4"),
        ValidationRecord("StrLComp_XQZ_PAS_1_b", "8", 1798000000, false, 7,
                         "MaxLen 3: \"ab\", \"ac\" gave 0, expected negative"),
        UnmeasuredRecord("StrLComp_XQZ_PAS_1_c\t8"),
        FailedBenchmarkRecord("StrLComp_XQZ_PAS_1_d", "C", 1798000000),
    };
    SaveResultsFile(PathOf("a.csv"), CsvResultsWriter(), KnownContext(), records);
    // Python opens the file with newline="" so that its csv module sees the line ends unchanged,
    // as that module requires. The rows come back as JSON, which keeps the fields apart without
    // parsing CSV in this test.
    const ToolOutput read = RunTool(std::string(DebianPython) +
                                    " -c 'import csv, json, sys; print(json.dumps(list(csv.reader(open(sys.argv[1], "
                                    "newline=\"\")))))' " +
                                    PathOf("a.csv"));
    ASSERT_EQ(read.ExitCode, 0) << read.Output;
    const Json rows = Json::parse(read.Output);
    // The header and three rows for four records: the unmeasured record leaves none, so the failed
    // benchmark is row 3.
    ASSERT_EQ(rows.size(), 4u);

    // Named as the JSON export names the same figures.
    std::vector<std::string> header = {"kind", "candidate", "alignment_digit", "verdict", "Benchmark1_scaled_time",
                                       "Benchmark2_scaled_time", "Benchmark3_scaled_time", "total_time"};
    for (const char* sub : {"Benchmark1", "Benchmark2", "Benchmark3"})
        for (const char* run : {"_run1_", "_run2_", "_run3_", "_run4_", "_run5_"})
            header.push_back(std::string(sub) + run + "run_real_time");
    header.push_back("machine_tag");
    header.push_back("run_date");
    // 3 × 5 × 7 = 105 columns, with the seven figures of one run side by side. They follow the
    // machine tag and the date, apart from the run times further left.
    for (const char* sub : {"Benchmark1", "Benchmark2", "Benchmark3"})
        for (const char* run : {"_run1_", "_run2_", "_run3_", "_run4_", "_run5_"})
            for (const char* figure : {"involuntary_context_switches", "thread_cpu_time", "processor_before",
                                       "processor_after", "interrupt_and_steal_share", "clock_rate_deviation",
                                       "disturbed"})
                header.push_back(std::string(sub) + run + figure);
    header.insert(header.end(), {"Benchmark1_iterations", "Benchmark2_iterations", "Benchmark3_iterations",
                                 "failing_test", "failure", "version", "host_name", "cpu_description", "run_id",
                                 "benchmark_repetitions_fixed_tables", "benchmark_repetitions_random_table",
                                 "quick_run", "build"});
    EXPECT_EQ(rows[0], Json(header));
    // The last eight columns, equal in every measured, validated or failed row. The quick-run flag
    // is written as 0 here, where JSON has false.
    const std::vector<std::string> context = {"0.2.0", "bench-host", "Some CPU, 2993.1 MHz",
                                              "0b7e5f43-8a53-4b1e-9d3c-2f4a6b8c1d2e", "3000", "100", "0", "i386"};

    const std::string date = IsoDateTimeText(1798000000);
    std::vector<std::string> benchmark = {"benchmark", oddName, "4", "", "1032", "325", "1785", "3142"};
    for (const auto& runs : KnownRunTimes)
        for (const int64_t run : runs)
            benchmark.push_back(std::to_string(run));
    benchmark.push_back("Blended_SSE2_Intel_F6_M85");
    benchmark.push_back(date);
    // The known record carries no readings: every figure unknown, no run disturbed.
    for (int run = 0; run < 15; ++run)
        benchmark.insert(benchmark.end(), {"-1", "-1", "-1", "-1", "0", "0", "0"});
    // The iterations of the three sub-benchmarks, then empty fields for the failing test and the
    // failure, which a successful benchmark does not have.
    benchmark.insert(benchmark.end(), {"1000", "1001", "1002", "", ""});
    benchmark.insert(benchmark.end(), context.begin(), context.end());
    EXPECT_EQ(rows[1], Json(benchmark));

    std::vector<std::string> validation = {"validation", "StrLComp_XQZ_PAS_1_b", "8", "Failed"};
    // Fills up to the end of the run times: the eight leading columns, of which a validation uses
    // four, and the fifteen times it does not have.
    validation.resize(8 + 15, "");
    validation.push_back("Blended_SSE2_Intel_F6_M85");
    validation.push_back(date);
    // Leaves the 105 readings and the three iteration counts empty. An empty field means that the
    // figure does not apply, unlike the -1 of a benchmark whose reading is unknown.
    validation.resize(validation.size() + 15 * 7 + 3, "");
    validation.insert(validation.end(), {"7", "MaxLen 3: \"ab\", \"ac\" gave 0, expected negative"});
    validation.insert(validation.end(), context.begin(), context.end());
    EXPECT_EQ(rows[2], Json(validation));
    EXPECT_EQ(rows[3][0], "benchmark");
    EXPECT_EQ(rows[3][3], "Failed");
    // A failure has no time, so the field is empty; a 0 would read as a very fast run.
    EXPECT_EQ(rows[3][4], "");
}

}  // namespace
