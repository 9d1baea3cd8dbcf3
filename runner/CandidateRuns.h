#pragma once

#include "candidates/CandidateTable.h"
#include "results/MeasurementRecord.h"
#include "validation/IsolatedValidation.h"

#include <cstdint>
#include <functional>
#include <string>

// Validation and benchmark of one candidate, with no form: what the window's
// buttons, the batches and every command without a window measure with.
// A candidate that fails, faults or (when loaded) does not come back costs a
// record that says why, never an exception.
//
// Both call the candidate through StrLCompFunction, which holds the row's
// entry point while they run and its earlier value again afterwards, and
// both draw from the process-wide pseudo-random source as the commands
// always have: a validation that passes 4255 times, a benchmark 98.

// What a run takes from whoever asks for it, as values.
struct RunnerSettings {
    int64_t CounterFrequency = 0;  // of the performance counter, read at start-up
    uint32_t ValidationWorkers = 1;
    // Called about ten times a second while a loaded candidate runs in its
    // child process (the window repaints).
    std::function<void()> WhileWaiting;
    // Told why a loaded candidate's benchmark did not come back.
    std::function<void(const std::string&)> Warn;
};

// The fifteen tests (and, for a loaded row, the sweep in a child process).
// A run that ended in a fault, an exception or a child that never gave its
// verdict has a Reason; a failed check alone has none.
MeasurementRecord ValidateCandidate(const CandidateRow& candidate, const RunnerSettings& settings);

// The three timed sub-benchmarks (a loaded row's in a child process). A
// failure's record keeps the sub-benchmarks that ended before it, and the
// one it struck in its Reason.
MeasurementRecord BenchmarkCandidate(const CandidateRow& candidate, const RunnerSettings& settings);

// The validation of a loaded candidate in its child process, its time limit
// scaled from the reference's own time.
IsolatedValidation ValidateLoadedCandidate(TStrLCompFunction candidate, const RunnerSettings& settings);
