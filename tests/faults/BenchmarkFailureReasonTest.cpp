// Why a benchmark failed travels with its record, from the runner to the
// JSON export: the fault, where it struck and in which sub-benchmark, or
// the exception's message.
#include "FaultingCandidates.h"

#include "benchmark/BenchStrings.h"
#include "benchmark/BenchmarkSettings.h"
#include "results/ResultsWriter.h"
#include "runner/CandidateRuns.h"
#include "tests/benchmark/TestCounter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

constexpr int64_t Frequency = 1'000'000'000;

std::string Hex(uint64_t address)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(address));
    return text;
}

// Expects the record among the failed benchmarks and nowhere among the finished ones. A missing
// key makes at() throw, which fails the calling test too.
Json FailedEntry(const MeasurementRecord& record)
{
    const Json json = Json::parse(WrittenText(JsonResultsWriter(), {}, {record}));
    EXPECT_TRUE(json.at("benchmarks").empty());
    return json.at("failed_benchmarks").at(0);
}

class BenchmarkFailureReason : public ::testing::Test {
protected:
    void SetUp() override { FillBenchStrings(); }
};

TEST_F(BenchmarkFailureReason, AFaultCarriesItsSignalAddressAndSubBenchmarkIntoTheJson)
{
    const ScopedBenchmarkSettings quick({.FixedTableRepetitions = 1, .RandomTableRepetitions = 1});
    // Past the calls of Benchmark1's five runs, into Benchmark2's.
    const LateFault late(FaultByInvalidRead, 200000);
    // LateFault keeps its countdown and its fault in static members, so the plain function pointer
    // in the row is enough; the object above must outlive the benchmark, since its destructor
    // clears the fault.
    const CandidateRow row{"Faulty", LateFault::Candidate, CandidateOrigin::BuiltIn, {}, {}};

    const MeasurementRecord record = BenchmarkCandidate(row, {Frequency, 1, {}, {}});

    ASSERT_EQ(record.Kind, RecordKind::FailedBenchmark);
    EXPECT_EQ(ReportLineOf(record), "Faulty\t" + AlignmentDigit(LateFault::Candidate) + "\tFailed\t9999\t9999\t9999");
    // Counts completed sub-benchmarks, so the one that failed is the next: 1 done means the fault
    // struck in Benchmark2, as the JSON says below.
    EXPECT_EQ(record.SubBenchmarksDone, 1);
    const Json entry = FailedEntry(record);
    EXPECT_EQ(entry.at("error_message"), "Access violation at address 0x10");
    EXPECT_EQ(entry.at("sub_benchmark"), "Benchmark2");
    EXPECT_EQ(entry.at("signal"), SIGSEGV);
    EXPECT_EQ(entry.at("fault_address"), "0x10");
    // Equality with the function's own address holds only while its very first instruction is the
    // one that faults; code placed before it would break this check.
    EXPECT_EQ(entry.at("fault_instruction"), Hex(reinterpret_cast<uintptr_t>(&FaultByInvalidRead)));
}

TEST_F(BenchmarkFailureReason, AnExceptionCarriesItsMessageAndNoFault)
{
    TestCounter = {};
    TestCounter.FailingRead = 0;
    const ScopedBenchmarkSettings failingCounter(
        {.ReadCounter = &ReadTestCounter, .FixedTableRepetitions = 1, .RandomTableRepetitions = 1});
    const CandidateRow row{"Sound", ReferenceEntry(), CandidateOrigin::BuiltIn, {}, {}};

    const MeasurementRecord record = BenchmarkCandidate(row, {Frequency, 1, {}, {}});
    // Reset before the assertions, because a failing ASSERT leaves the test at once and the
    // failing counter would then stay set for later tests.
    TestCounter = {};

    ASSERT_EQ(record.Kind, RecordKind::FailedBenchmark);
    EXPECT_EQ(record.SubBenchmarksDone, 0);
    const Json entry = FailedEntry(record);
    EXPECT_EQ(entry.at("error_message"), "QueryPerformanceCounter failed");
    EXPECT_EQ(entry.at("sub_benchmark"), "Benchmark1");
    // The fault keys must be absent altogether, not present with a null or zero value.
    EXPECT_FALSE(entry.contains("signal"));
    EXPECT_FALSE(entry.contains("fault_address"));
}

}  // namespace
