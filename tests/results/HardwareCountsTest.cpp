// The processor's own cycle and instruction counters, read around each
// timed run where the kernel grants them, through recorded values; and the
// machine that grants none, which changes nothing but the context.
#include "KnownRuns.h"
#include "benchmark/RunDisturbance.h"
#include "platform/HardwareCounters.h"
#include "tests/support/RefusedCounters.h"
#include "results/ResultsContext.h"
#include "results/ResultsWriter.h"
#include "tests/support/WrittenLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace {

using Json = nlohmann::json;

// Counter values as a machine with counters gave them around one short
// run: the cycles and instructions of the thread, before and after.
constexpr int CyclesDescriptor = 41;
constexpr int InstructionsDescriptor = 42;
std::vector<uint64_t> RecordedCycles;
std::vector<uint64_t> RecordedInstructions;

int RecordedOpen(HardwareCounter counter)
{
    return counter == HardwareCounter::Cycles ? CyclesDescriptor : InstructionsDescriptor;
}

bool RecordedRead(int descriptor, uint64_t& value)
{
    std::vector<uint64_t>& values = descriptor == CyclesDescriptor ? RecordedCycles : RecordedInstructions;
    if (values.empty())
        return false;
    value = values.front();
    values.erase(values.begin());
    return true;
}

RunReadings OneRun()
{
    RunState before;
    RunState after;
    ReadRunState(before, nullptr);
    ReadRunState(after, &before);
    return ReadingsBetween(before, after, 1000);
}

TEST(HardwareCounts, RecordedCountersGiveEachRunsCyclesAndInstructionsPerCallInJson)
{
    const HardwareCounterSystem recorded{&RecordedOpen, &RecordedRead};
    ScopedHardwareCounterSystem scope(recorded);
    RecordedCycles = {0, 118'204'377, 120'958'911};
    RecordedInstructions = {0, 301'555'102, 306'990'860};
    EXPECT_EQ(HardwareCountersState(), "available");  // its probe takes the first pair
    const RunReadings run = OneRun();
    EXPECT_EQ(run.HardwareCycles, 120'958'911 - 118'204'377);
    EXPECT_EQ(run.HardwareInstructions, 306'990'860 - 301'555'102);

    MeasurementRecord record = KnownBenchmarkRecord("StrLCompRTL_a", "0");
    record.SubBenchmarks[0].Runs.Readings[0] = run;
    ResultsContext context;
    context.HardwareCounters = "available";
    const Json json = Json::parse(WrittenLines(JsonResultsWriter(), context, {record}).Text());
    EXPECT_EQ(json.at("context").at("hardware_counters"), "available");
    const Json& first = json.at("benchmarks")[0];
    const double calls = first.at("iterations").get<double>();
    EXPECT_DOUBLE_EQ(first.at("cycles").get<double>(), (120'958'911 - 118'204'377) / calls);
    EXPECT_DOUBLE_EQ(first.at("instructions").get<double>(), (306'990'860 - 301'555'102) / calls);
    // A run whose counters were not read carries none.
    EXPECT_FALSE(json.at("benchmarks")[1].contains("cycles"));

    // The CSV gives the kept run's, per call, behind every other column.
    for (RunReadings& readings : record.SubBenchmarks[0].Runs.Readings)
        readings = run;
    const TStringList csv = WrittenLines(CsvResultsWriter(), context, {record});
    const std::string suffix = ",Benchmark1_cycles,Benchmark1_instructions,Benchmark2_cycles,Benchmark2_instructions,"
                               "Benchmark3_cycles,Benchmark3_instructions";
    const std::string header = csv.Get(0);
    EXPECT_EQ(header.substr(header.size() - suffix.size()), suffix);
    // 2 754 534 cycles and 5 435 758 instructions over the run's 1000 calls.
    ASSERT_EQ(calls, 1000);
    const std::string row = csv.Get(1);
    EXPECT_EQ(row.substr(row.size() - 22), ",2754.534,5435.758,,,,");
}

TEST(HardwareCounts, WithoutCountersOnlyTheContextSaysSo)
{
    const HardwareCounterSystem refused{&RefusedOpen, &NeverRead};
    ScopedHardwareCounterSystem scope(refused);
    EXPECT_EQ(HardwareCountersState(),
              "not available: this processor (or its hypervisor) offers no hardware cycle and instruction counters");
    const RunReadings run = OneRun();
    EXPECT_EQ(run.HardwareCycles, -1);
    EXPECT_EQ(run.HardwareInstructions, -1);

    MeasurementRecord record = KnownBenchmarkRecord("StrLCompRTL_a", "0");
    for (SubBenchmarkMeasurement& sub : record.SubBenchmarks)
        for (RunReadings& readings : sub.Runs.Readings)
            readings = run;
    const Json json = Json::parse(WrittenLines(JsonResultsWriter(), ResultsContext{}, {record}).Text());
    for (const Json& entry : json.at("benchmarks")) {
        EXPECT_FALSE(entry.contains("cycles"));
        EXPECT_FALSE(entry.contains("instructions"));
    }
    EXPECT_EQ(WrittenLines(CsvResultsWriter(), ResultsContext{}, {record}).Get(0).find("_cycles"), std::string::npos);
}

}  // namespace
