#pragma once

#include "benchmark/SubBenchmarkIds.h"
#include "benchmark/TimedRuns.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// What one report line stands for, kept beside the line by the command that
// made it, so that exports carry the figures behind the text and never have
// to read the text back.

// One sub-benchmark as the Benchmark command ran it.
struct SubBenchmarkMeasurement {
    TimedRuns Runs{};
    int64_t CallsPerRun = 0;   // candidate calls in each timed run
    uint32_t ScaledTime = 0;   // the kept count scaled, as the report shows it
};

// One timed run as every writer tells it, worked out once when the record
// is made.
struct RunFigures {
    double RunTime = 0;   // the whole run, in ns
    double RealTime = 0;  // per call, in ns
    // The thread's processor time per call, in ns; the elapsed time stands
    // for it where the system does not tell it, as the thread is busy in
    // the candidate for the whole run.
    double CpuTime = 0;
    double InterruptAndStealShare = 0;
    double ClockRateDeviation = 0;
    bool Kept = false;
    bool Disturbed = false;
    std::string Disturbance;  // in words; empty when nothing disturbed the run
};

// One figure of the five runs ("mean", "median", "stddev" or "cv"), of
// their whole times and of their times per call.
struct AggregateFigures {
    const char* Name = "";
    const char* Unit = "";  // "time" or "percentage"
    double RunTime = 0;
    double RealTime = 0;
    double CpuTime = 0;
};

struct SubBenchmarkFigures {
    std::array<RunFigures, TimedRunsPerSubBenchmark> Runs{};
    int KeptRun = 0;
    std::vector<AggregateFigures> Aggregates;
};

// Why a run ended before its verdict: the processor fault that ended it,
// where it struck and in which sub-benchmark, or the exception's message.
// Empty when the run came to its verdict.
struct FailureReason {
    std::string Message;
    int Signal = 0;            // the fault's signal; 0 when no fault ended the run
    uint64_t Address = 0;      // where the faulting access aimed
    uint64_t Instruction = 0;  // where the faulting instruction lies; 0 when unknown
    std::string SubBenchmark;  // "Benchmark2"; empty when the run failed outside them
    bool Empty() const { return Message.empty(); }
};

enum class RecordKind {
    Benchmark,        // three scaled times and their sum
    FailedBenchmark,  // "Failed" and the three 9999 fields
    Validation,       // "Passed" or "Failed"
    Unmeasured,       // any other line (Align Check's): its text alone
};

struct MeasurementRecord {
    RecordKind Kind = RecordKind::Unmeasured;
    std::string Candidate;  // the display name
    std::string Digit;      // the alignment digit
    std::time_t Moment = 0; // when the command made the line
    // Benchmark lines: the counter's ticks per second and each sub-benchmark.
    int64_t CounterFrequency = 0;
    std::array<SubBenchmarkMeasurement, SubBenchmarksPerBenchmark> SubBenchmarks{};
    // How many sub-benchmarks ran to their end: all of them on a benchmark
    // line, those before the failure on a failed one.
    int SubBenchmarksDone = 0;
    // What disturbed the kept runs, in one line; empty when nothing did.
    std::string Disturbance;
    // Each sub-benchmark's runs judged and aggregated, on benchmark lines.
    std::array<SubBenchmarkFigures, SubBenchmarksPerBenchmark> Figures{};
    // Validation lines; a failed one also keeps the test that failed first
    // (0 when it failed before any test ran) and why, in one line.
    bool Passed = false;
    int FailingTest = 0;
    std::string Failure;
    // A failed benchmark, and a validation that ended in a fault or an
    // exception rather than in a verdict.
    FailureReason Reason;
    // Unmeasured lines: the line as it was added.
    std::string Text;
};

// Judges the sub-benchmarks' runs and works out their figures, once.
MeasurementRecord BenchmarkRecord(std::string candidate, std::string digit, std::time_t moment,
                                  int64_t counterFrequency,
                                  const std::array<SubBenchmarkMeasurement, SubBenchmarksPerBenchmark>& subBenchmarks);
// `done` sub-benchmarks of `measured` ran to their end before the failure.
MeasurementRecord FailedBenchmarkRecord(std::string candidate, std::string digit, std::time_t moment,
                                        FailureReason reason = {},
                                        const std::array<SubBenchmarkMeasurement, SubBenchmarksPerBenchmark>& measured = {},
                                        int done = 0);
MeasurementRecord ValidationRecord(std::string candidate, std::string digit, std::time_t moment, bool passed,
                                   int failingTest = 0, std::string failure = {});
MeasurementRecord UnmeasuredRecord(std::string text);

// The sum of the three scaled times, in the unsigned 32-bit arithmetic of
// the report's total field.
uint32_t TotalTime(const MeasurementRecord& record);

// The report line of the record: its fields separated by tabs.
std::string ReportLineOf(const MeasurementRecord& record);

// A counter reading in nanoseconds.
double CountToNanoseconds(int64_t count, int64_t counterFrequency);
