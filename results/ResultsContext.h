#pragma once

#include "benchmark/MachineChecks.h"
#include "sysinfo/SystemCaches.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// How often each timed run repeated its workload; other than the built-in
// counts only in a quick run made for testing the tool, whose times are
// not comparable with real ones.
struct WorkloadRepetitions {
    int32_t FixedTables = 0;
    int32_t RandomTable = 0;
    bool Quick = false;
};

// Where and with what a batch of results was obtained, gathered once and
// then given to every writer, so that the results file's header and the
// exports tell the same story.
struct ResultsContext {
    std::time_t Moment = 0;  // when the block was written
    std::string DateText;    // the user's short date format
    std::string TimeText;    // the user's long time format
    std::string IsoDateTime;  // when the batch started
    std::string RunId;        // a random UUID, new with every context
    std::string HostName;
    std::string Executable;      // the file name, as the header line has it
    std::string ExecutablePath;  // the whole path, where the system tells it
    std::string Version;
    std::string CompilerName;
    std::string CompilerSettings;
    std::string Build;  // "x86-64" or "i386"
    std::string OsName;
    std::string CpuDescription;       // as the header line has it, in the user's locale
    std::string CpuDescriptionPlain;  // the same whatever the locale
    std::string VendorFeatures;
    std::string TargetClass;
    std::string MachineTag;
    double Mhz = 0.0;
    uint32_t CpuCount = 0;
    std::vector<SystemCache> Caches;
    std::vector<MachineCheck> MachineChecks;  // at the batch's start
    std::vector<double> LoadAverages;         // at the batch's start
    WorkloadRepetitions Repetitions;
    // "available", or "not available: " and why: whether the timed runs
    // carry the processor's own cycle and instruction counts.
    std::string HardwareCounters;
};

// The two lines that open each block of a results file: when, with which
// build and on which machine the batch ran. `batchWord` is "benchmark" or
// "validation".
std::string ResultsHeaderLine1(const ResultsContext& context, const std::string& batchWord);
std::string ResultsHeaderLine2(const ResultsContext& context);
