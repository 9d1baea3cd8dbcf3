#pragma once

#include "benchmark/MachineChecks.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// Where and with what a batch of results was obtained, gathered once and
// then given to every writer, so that the results file's header and the
// exports tell the same story.
struct CacheLevel {
    std::string Type;   // "Data", "Instruction" or "Unified"
    int Level = 0;
    uint64_t SizeBytes = 0;
};

struct ResultsContext {
    std::time_t Moment = 0;
    std::string DateText;  // the user's short date format
    std::string TimeText;  // the user's long time format
    std::string IsoDateTime;
    std::string HostName;
    std::string Executable;
    std::string Version;
    std::string CompilerName;
    std::string CompilerSettings;
    std::string OsName;
    std::string CpuDescription;
    std::string VendorFeatures;
    std::string TargetClass;
    std::string MachineTag;
    double Mhz = 0.0;
    uint32_t CpuCount = 0;
    std::vector<CacheLevel> Caches;
    std::vector<MachineCheck> MachineChecks;  // what may disturb timings here
};

// Gathers the context of this process and machine now. The machine tag is
// the one the results-file names carry.
ResultsContext GatherResultsContext(const std::string& machineTag);

// The two lines that open each block of a results file: when, with which
// build and on which machine the batch ran. `batchWord` is "benchmark" or
// "validation".
std::string ResultsHeaderLine1(const ResultsContext& context, const std::string& batchWord);
std::string ResultsHeaderLine2(const ResultsContext& context);
