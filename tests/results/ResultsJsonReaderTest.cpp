// The tool's JSON read back as the results server stores it: what the
// writer wrote comes back value for value, and a damaged document is
// refused with its first fault named.
#include "results/ResultsJsonReader.h"
#include "results/ResultsWriter.h"
#include "tests/results/KnownRuns.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Json = nlohmann::json;

// Fills the context that the reading test expects back value for value, so a string changed here
// must change in its expectations too. The processor text ends with clock and core count on
// purpose: the stored machine is expected to keep only the part up to the closing parenthesis.
ResultsContext SubmittedContext()
{
    ResultsContext context;
    context.IsoDateTime = "2026-12-22T05:23:02+00:00";
    context.RunId = "0b7e5f43-8a53-4b1e-9d3c-2f4a6b8c1d2e";
    context.Version = "0.2.0";
    context.CompilerName = "GCC-12.2.0";
    context.CompilerSettings = "A- S- O+";
    context.Build = "x86-64";
    context.OsName = "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP";
    context.CpuDescriptionPlain = "AMD EPYC (AuthenticAMD, type 0, family 0BF, model 02, stepping 1), 2596.1 MHz, 15 CPU cores";
    context.TargetClass = "Blended_SSE2";
    context.MachineTag = "Blended_SSE2_AMD_F26_M2";
    context.Repetitions = {3000, 100, true};
    return context;
}

// Makes the valid document that the tests read as it is or alter. Its three records land in three
// different arrays: the timed one in benchmarks, the failed one in failed_benchmarks and the
// validation in validations. The timed record alone gives fifteen entries, one for each of 5
// repetitions of 3 sub-benchmarks.
Json WrittenBatch()
{
    const std::vector<MeasurementRecord> records = {
        KnownBenchmarkRecord("StrLComp_RTL_a", "0"),
        FailedBenchmarkRecord("Broken <b>", "8", 1798000000),
        ValidationRecord("StrLComp_XQZ_b", "4", 1798000000, false, 7, "StrLComp(\"ab\", \"ac\", 1) gave -1"),
    };
    // The text comes from the real writer, so a change of its format shows up here, and it is
    // parsed so that a test can alter single fields by name.
    Json document = Json::parse(WrittenText(JsonResultsWriter(), SubmittedContext(), records));
    // The context set up above has no machine id, so one is put into the finished document.
    document["context"]["machine_id"] = "9f3c1d2e-0000-4000-8000-000000000042";
    return document;
}

TEST(ResultsJsonReader, ReadsBackEveryLineAndTimedRunThatTheWriterWrote)
{
    const ResultsJsonReading reading = ReadResultsJson(WrittenBatch().dump());
    // Run is an optional, empty after a refusal. The assertion ends the test before the
    // dereference below and prints the reader's reason.
    ASSERT_TRUE(reading.Run) << reading.Fault;
    const StoredRun& run = *reading.Run;
    // The run's own id serves as the key it is stored under.
    EXPECT_EQ(run.Key, "0b7e5f43-8a53-4b1e-9d3c-2f4a6b8c1d2e");
    EXPECT_EQ(run.RunId, run.Key);
    EXPECT_EQ(run.Kind, StoredRunKind::Benchmark);
    EXPECT_EQ(run.Date, "2026-12-22T05:23:02+00:00");
    EXPECT_EQ(run.Build, "x86-64");
    EXPECT_EQ(run.CompilerSettings, "A- S- O+");
    EXPECT_EQ(run.Quick, true);
    EXPECT_EQ(run.Machine.MachineId, "9f3c1d2e-0000-4000-8000-000000000042");
    EXPECT_EQ(run.Machine.Cpu, "AMD EPYC (AuthenticAMD, type 0, family 0BF, model 02, stepping 1)");
    EXPECT_EQ(run.Machine.TargetClass, "Blended_SSE2");
    EXPECT_EQ(run.Machine.Tag, "Blended_SSE2_AMD_F26_M2");

    // The lines are indexed from here on, so a wrong count must end the test.
    ASSERT_EQ(run.Lines.size(), 3u);
    const StoredLine& timed = run.Lines[0];
    EXPECT_EQ(timed.Number, 1);
    EXPECT_EQ(timed.Candidate, "StrLComp_RTL_a");
    EXPECT_EQ(timed.Origin, "unknown");  // not a row of this process's candidate table
    EXPECT_EQ(timed.Verdict, "Timed");
    EXPECT_EQ(timed.Times, (std::array<std::optional<int64_t>, 3>{KnownScaledTimes[0], KnownScaledTimes[1],
                                                                   KnownScaledTimes[2]}));
    // Starting from an int64_t makes the whole sum 64 bits wide. With the known times 1032, 325
    // and 1785 it is 3142.
    EXPECT_EQ(timed.Total, int64_t{KnownScaledTimes[0]} + KnownScaledTimes[1] + KnownScaledTimes[2]);
    ASSERT_EQ(timed.TimedRuns.size(), 15u);
    // SubBenchmark counts from 1 and Repetition from 0, hence the one subtraction. Each run is
    // looked up by its own numbers, so the order of the entries doesn't matter.
    for (const StoredTimedRun& timedRun : timed.TimedRuns)
        EXPECT_EQ(timedRun.Nanoseconds,
                  double(KnownRunTimes[std::size_t(timedRun.SubBenchmark - 1)][std::size_t(timedRun.Repetition)]));
    // Three of the fifteen runs are marked as kept. The count alone is checked here, not which
    // runs they are.
    EXPECT_EQ(std::count_if(timed.TimedRuns.begin(), timed.TimedRuns.end(), [](auto& r) { return r.Kept; }), 3);

    EXPECT_EQ(run.Lines[1].Candidate, "Broken <b>");
    EXPECT_EQ(run.Lines[1].Verdict, "Failed");
    // A failed line has no total at all, rather than a zero that could pass for a very fast
    // result.
    EXPECT_FALSE(run.Lines[1].Total);
    EXPECT_EQ(run.Lines[1].Failure, "Failed");
    EXPECT_EQ(run.Lines[2].Verdict, "Failed");
    EXPECT_EQ(run.Lines[2].Digit, "4");
    // The failure text holds quotation marks, so this also shows that they survive the escaping in
    // the JSON.
    EXPECT_EQ(run.Lines[2].Failure, "StrLComp(\"ab\", \"ac\", 1) gave -1");

    // With both benchmark arrays empty but still present, the same document counts as a
    // validation. The kind thus follows from the lines found, not from a field of the context.
    Json validations = WrittenBatch();
    validations["benchmarks"] = Json::array();
    validations["failed_benchmarks"] = Json::array();
    const ResultsJsonReading validation = ReadResultsJson(validations.dump());
    ASSERT_TRUE(validation.Run) << validation.Fault;
    EXPECT_EQ(validation.Run->Kind, StoredRunKind::Validation);
    EXPECT_EQ(validation.Run->Lines.size(), 1u);
}

TEST(ResultsJsonReader, ReadsADuelsStandingsAndTheCountsPerCall)
{
    // Only the context is borrowed from the writer, so that it passes the same checks as a
    // batch's. The rest is written by hand, without any of the three arrays of lines, and the
    // document is still accepted as a duel.
    Json duel = {{"context", WrittenBatch()["context"]},
                 {"duel", {{"baseline", "A"}}},
                 {"standings",
                  {{{"candidate", "B"}, {"baseline", "A"}, {"sub_benchmark", "Total"}, {"ratio", 0.9},
                    {"low", 0.85}, {"high", 0.95}, {"rounds", 30}}}}};
    const ResultsJsonReading duelReading = ReadResultsJson(duel.dump());
    ASSERT_TRUE(duelReading.Run) << duelReading.Fault;
    EXPECT_EQ(duelReading.Run->Kind, StoredRunKind::Duel);
    ASSERT_EQ(duelReading.Run->Standings.size(), 1u);
    EXPECT_EQ(duelReading.Run->Standings[0].High, 0.95);

    // A document of counts also uses the benchmarks array, but its entries carry instructions
    // instead of times. The second entry reports an error and has no figure to store.
    Json counts = {{"context", WrittenBatch()["context"]},
                   {"benchmarks",
                    {{{"name", "A/Benchmark2"}, {"run_type", "iteration"}, {"iterations", 10}, {"instructions", 41.5},
                      {"instructions_per_pass", 415}},
                     {{"name", "B/Benchmark1"}, {"error_occurred", true}, {"error_message", "SIGSEGV"}}}}};
    // This object in the context is the one thing added to it before the document is read as
    // counts.
    counts["context"]["counts"] = {{"source", "callgrind"}};
    const ResultsJsonReading countsReading = ReadResultsJson(counts.dump());
    ASSERT_TRUE(countsReading.Run) << countsReading.Fault;
    EXPECT_EQ(countsReading.Run->Kind, StoredRunKind::Counts);
    // One count for two entries: the one with the error is passed over without the document being
    // refused. The name A/Benchmark2 is split at the slash into candidate and sub-benchmark.
    ASSERT_EQ(countsReading.Run->Counts.size(), 1u);
    EXPECT_EQ(countsReading.Run->Counts[0].Candidate, "A");
    EXPECT_EQ(countsReading.Run->Counts[0].SubBenchmark, "Benchmark2");
    EXPECT_EQ(countsReading.Run->Counts[0].Figure, "instructions");
    // The figure per call is stored, not the 415 of the whole pass, which is 10 iterations of
    // 41.5.
    EXPECT_EQ(countsReading.Run->Counts[0].PerCall, 41.5);
}

TEST(ResultsJsonReader, RefusesADamagedDocumentNamingItsFirstFault)
{
    const struct {
        const char* Damage;
        std::function<void(Json&)> Apply;
        const char* Fault;
    } cases[] = {
        {"no run id", [](Json& d) { d["context"].erase("run_id"); }, "context.run_id: missing"},
        {"a run id with a quote", [](Json& d) { d["context"]["run_id"] = "x'--"; },
         "context.run_id: not an id of letters, digits and dashes"},
        {"a machine id of the wrong type", [](Json& d) { d["context"]["machine_id"] = 7; },
         "context.machine_id: not a string"},
        {"another schema", [](Json& d) { d["context"]["schema_version"] = 3; },
         "context.schema_version: version 3 is not the one this server reads (2)"},
        {"no context", [](Json& d) { d.erase("context"); }, "document.context: missing"},
        {"a NUL in a name", [](Json& d) { d["validations"][0]["name"] = std::string("a\0b", 3); },
         "validations[0].name: holds a NUL character"},
        {"a report line as text", [](Json& d) { d["benchmarks"][4]["report_line"] = "1"; },
         "benchmarks[4].report_line: not an integer"},
        {"a negative time", [](Json& d) { d["benchmarks"][0]["scaled_time"] = -1; },
         "benchmarks[0].scaled_time: out of range (-1)"},
        {"a line without a sub-benchmark", [](Json& d) {
             // This must be a reference: with a copy the document would stay whole and be
             // accepted.
             auto& entries = d["benchmarks"];
             // Takes out the entries of all five repetitions, so that nothing of Benchmark3 is
             // left for the line.
             entries.erase(std::remove_if(entries.begin(), entries.end(),
                                          [](const Json& e) { return e["name"] == "StrLComp_RTL_a/Benchmark3"; }),
                           entries.end());
         },
         "report line 1: it has no entry of Benchmark3"},
        {"a total that is no sum", [](Json& d) {
             // The wrong total goes into every entry, so that they still agree with each other.
             // Changed in one entry only, it would be refused for differing from the others, which
             // is the next case.
             for (Json& e : d["benchmarks"])
                 e["total_time"] = 7;
         },
         "report line 1: its total_time is not the sum of its three scaled times"},
        {"a total of another line", [](Json& d) { d["benchmarks"][1]["total_time"] = 1; },
         "benchmarks[1]: its times differ from those of the other entries of report line 1"},
        {"a timed run twice", [](Json& d) { d["benchmarks"][1]["repetition_index"] = 0; },
         "benchmarks[1]: a timed run that an earlier entry has already"},
        {"a line number taken", [](Json& d) { d["validations"][0]["report_line"] = 2; },
         "validations[0]: report line 2 is another line's already"},
        {"an unknown verdict", [](Json& d) { d["validations"][0]["verdict"] = "Maybe"; },
         "validations[0].verdict: neither \"Passed\" nor \"Failed\""},
        {"no sub-benchmark", [](Json& d) { d["benchmarks"][0]["name"] = "StrLComp_RTL_a"; },
         "benchmarks[0].name: not a sub-benchmark's name (candidate/Benchmark1 to 3)"},
        {"no lines", [](Json& d) { d["benchmarks"] = d["failed_benchmarks"] = d["validations"] = Json::array(); },
         "document: holds no benchmark or validation line"},
        {"an entry that is no object", [](Json& d) { d["failed_benchmarks"][0] = 5; },
         "failed_benchmarks[0]: not an object"},
    };
    for (const auto& c : cases) {
        // A new batch for each case keeps the damage of one from reaching the next.
        Json document = WrittenBatch();
        c.Apply(document);
        const ResultsJsonReading reading = ReadResultsJson(document.dump());
        EXPECT_FALSE(reading.Run) << c.Damage;
        // The whole message is compared, with the path to the field, because that is what tells a
        // sender where to look.
        EXPECT_EQ(reading.Fault, c.Fault) << c.Damage;
    }
    // These fail before any field can be looked at: among them are a text cut off in the middle,
    // an array where an object is needed, and a byte that is not valid UTF-8. Only the presence of
    // a fault is asked for, not its wording.
    for (const char* text : {"", "{\"context\": ", "[1, 2]", "{\"a\": \"\xff\"}"}) {
        const ResultsJsonReading reading = ReadResultsJson(text);
        EXPECT_FALSE(reading.Run) << text;
        EXPECT_FALSE(reading.Fault.empty()) << text;
    }
}

}  // namespace
