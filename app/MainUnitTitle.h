#pragma once

#include "sysinfo/TarvenixCPUID.h"

#include <string>

class TMainForm;

// The texts that tie every result to the build and the machine, composed
// once at start-up.

// "<designed caption>   (<compiler> with <settings>) (<target> : <vendor and features>)"
std::string ComposeWindowTitle(const std::string& designedCaption, const std::string& compilerName,
                               const std::string& compilerSettings, const std::string& targetName,
                               const std::string& vendorFeatures);

// A named processor class stands for itself; a generic class is told apart
// by vendor, family and model, e.g. Blended_SSE2_Intel_F15_M4.
std::string ComposeMachineTag(CpuTarget target, const CpuIdentity& cpu);

struct ResultsFileNames {
    std::string Validation;
    std::string Benchmark;
    std::string Results;
};
// Names without a folder, e.g. StrLComp_0.2.0_Benchmark_Yonah.txt.
ResultsFileNames ComposeResultsFileNames(const std::string& programVersion, const std::string& machineTag);

// Sets the window's title and its three results-file names from this
// build and this machine.
void ComposeTitleAndResultsFileNames(TMainForm& form);
