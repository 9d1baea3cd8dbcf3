/*
 * Composes the window title and the results-file names from the build and the machine. The machine
 * tag is made once and goes into all three file names, so the files of one run share it. The
 * composing functions work on their arguments and fixed name tables; only the last one reads the
 * host's globals and writes to the form.
 */
#include "app/MainUnitTitle.h"

#include "app/MainUnit.h"
#include "sysinfo/SystemInfoUnit.h"

namespace {
// The classes up to this one are generic: chosen by instruction-set
// features alone, so they say little about the machine.
constexpr CpuTarget LastGenericTarget = TargetBlendedSSE2;
}  // namespace

std::string ComposeWindowTitle(const std::string& designedCaption, const std::string& compilerName,
                               const std::string& compilerSettings, const std::string& targetName,
                               const std::string& vendorFeatures)
{
    return designedCaption + "   (" + compilerName + " with " + compilerSettings + ") (" + targetName + " : " +
           vendorFeatures + ")";
}

std::string ComposeMachineTag(CpuTarget target, const CpuIdentity& cpu)
{
    const std::string targetName = CpuTargetNames[target];
    // Relies on the order of CpuTarget: the generic classes come first, so any later value is a
    // named processor.
    if (target > LastGenericTarget)
        return targetName;
    return targetName + "_" + CpuVendorNames[cpu.Vendor] + "_F" + std::to_string(unsigned{cpu.Family}) + "_M" +
           std::to_string(unsigned{cpu.Model});
}

ResultsFileNames ComposeResultsFileNames(const std::string& programVersion, const std::string& machineTag)
{
    const std::string prefix = "StrLComp_" + programVersion + "_";
    const std::string suffix = "_" + machineTag + ".txt";
    // Filled by position, so the order must be that of the struct's members; all are strings, and
    // a swap would compile and mix up the files.
    return {prefix + "Validation" + suffix, prefix + "Benchmark" + suffix, prefix + "Results" + suffix};
}

// HostTarget and HostCpu must be settled before this is called, as the names are not composed
// again when they change.
void ComposeTitleAndResultsFileNames(TMainForm& form)
{
    form.SetCaption(ComposeWindowTitle(DesignedCaption, CompilerNameText(), CompilerSettingsText(),
                                       CpuTargetNames[HostTarget], VendorFeaturesText()));
    const std::string machineTag = ComposeMachineTag(HostTarget, HostCpu);
    ResultsFileNames names = ComposeResultsFileNames(ProgramVersionText(), machineTag);
    form.ValidationFileName = std::move(names.Validation);
    form.BenchmarkFileName = std::move(names.Benchmark);
    form.ResultsFileName = std::move(names.Results);
}
