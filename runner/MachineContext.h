#pragma once

#include "benchmark/MachineChecks.h"
#include "results/ResultsContext.h"

#include <ctime>
#include <string>
#include <vector>

// Reading the machine a batch runs on, for the context its files carry: the
// clock, /proc, the processor and the build.

// What the machine was like when a batch started: the checks it warned
// about and the load, read once then, so that a file never tells a state
// read again after the batch (which the batch's own load has changed).
struct BatchConditions {
    std::time_t Start = 0;
    std::vector<MachineCheck> MachineChecks;  // what may disturb timings here
    std::vector<double> LoadAverages;         // 1, 5 and 15 minutes; empty when unknown
};

BatchConditions TakeBatchConditions();

// Gathers the context of this process and machine now, with the
// conditions its batch started under. The machine tag is the one the
// results-file names carry.
ResultsContext GatherResultsContext(const std::string& machineTag, const BatchConditions& conditions);

// A version 4 UUID from the system's random source, in its usual text.
std::string RandomUuid();

