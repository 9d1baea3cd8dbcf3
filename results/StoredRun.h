#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One run as the store keeps it, whether it came as the tool's JSON or as
// a block of a results file: plain values, so that both readers fill the
// same thing and the store never parses.

struct StoredMachine {
    std::string MachineId;  // the client's own id; empty where it was not sent
    std::string Tag;
    std::string Cpu;             // the processor's name
    std::string CpuDescription;  // the whole processor text
    std::string Os;
    std::string TargetClass;
};

// One timed run of one sub-benchmark of a line.
struct StoredTimedRun {
    int SubBenchmark = 1;  // 1 to 3
    int Repetition = 0;    // 0 to 4, in run order
    double Nanoseconds = 0;
    bool Kept = false;  // the run whose time the line shows
    bool Disturbed = false;
    std::string Disturbance;
};

struct StoredLine {
    int Number = 0;  // the report line, from 1
    std::string Candidate;
    std::string Origin = "unknown";  // "built-in", "loaded" or "unknown"
    std::string Digit;
    // Benchmark lines "Timed" or "Failed"; validation lines "Passed" or
    // "Failed".
    std::string Verdict;
    std::array<std::optional<int64_t>, 3> Times{};  // the scaled sub-benchmark times
    std::optional<int64_t> Total;
    std::string Failure;  // why it failed, where that is known
    std::vector<StoredTimedRun> TimedRuns;
};

// A duel's ratio of one candidate to the baseline, with its interval.
struct StoredStanding {
    std::string Candidate;
    std::string Baseline;
    std::string SubBenchmark;  // a sub-benchmark's name or "Total"
    double Ratio = 0;
    double Low = 0;
    double High = 0;
    int64_t Rounds = 0;
};

// One counted figure of a candidate's sub-benchmark, per call.
struct StoredCount {
    std::string Candidate;
    std::string SubBenchmark;
    std::string Figure;
    double PerCall = 0;
};

enum class StoredRunKind { Benchmark, Validation, Duel, Counts };

// "benchmark", "validation", "duel", "counts".
const char* StoredRunKindName(StoredRunKind kind);

struct StoredRun {
    // The run's key in the store: its run id, or for a block of a results
    // file (which has none) "sha256:" and the hash of the block's text.
    std::string Key;
    std::string RunId;  // empty for a results file's block
    StoredMachine Machine;
    std::string Date;  // ISO 8601 where the source tells it so; else as written
    std::string Version;
    std::string Build;
    std::string Compiler;
    std::string CompilerSettings;
    StoredRunKind Kind = StoredRunKind::Benchmark;
    std::optional<bool> Quick;  // unknown for results files
    std::string Source;         // "json" or "results file"
    std::string SourceText;     // a results file's block as it was; empty for JSON
    std::vector<StoredLine> Lines;
    std::vector<StoredStanding> Standings;
    std::vector<StoredCount> Counts;
};
