#include "results/ResultsContext.h"

#include "platform/ExecutableName.h"
#include "platform/HostName.h"
#include "platform/IsoDateTime.h"
#include "platform/LocaleDateTime.h"
#include "sysinfo/SystemInfoUnit.h"
#include "sysinfo/TarvenixCPUID.h"

namespace {

std::vector<CacheLevel> HostCaches()
{
    const struct {
        const char* Type;
        int Level;
        uint16_t KiloBytes;
    } levels[] = {
        {"Data", 1, HostCpu.L1DataCache},
        {"Instruction", 1, HostCpu.L1CodeCache},
        {"Unified", 2, HostCpu.L2Cache},
        {"Unified", 3, HostCpu.L3Cache},
    };
    std::vector<CacheLevel> caches;
    for (const auto& level : levels)
        if (level.KiloBytes != 0)
            caches.push_back({level.Type, level.Level, uint64_t{level.KiloBytes} * 1024});
    return caches;
}

}  // namespace

ResultsContext GatherResultsContext(const std::string& machineTag)
{
    ResultsContext context;
    context.Moment = std::time(nullptr);
    context.DateText = ShortDateText(context.Moment);
    context.TimeText = LongTimeText(context.Moment);
    context.IsoDateTime = IsoDateTimeText(context.Moment);
    context.HostName = HostName();
    context.Executable = ExecutableFileName();
    context.Version = ProgramVersionText();
    context.CompilerName = CompilerNameText();
    context.CompilerSettings = CompilerSettingsText();
    context.OsName = OsNameText();
    context.CpuDescription = CpuDescriptionText();
    context.VendorFeatures = VendorFeaturesText();
    context.TargetClass = CpuTargetNames[HostTarget];
    context.MachineTag = machineTag;
    // Measured once per process, by the CPU description above at the latest.
    context.Mhz = MeasureCpuHz() / 1e6;
    context.CpuCount = LogicalProcessorCount();
    context.Caches = HostCaches();
    context.MachineChecks = CheckMachine(ReadMachineState());
    return context;
}

std::string ResultsHeaderLine1(const ResultsContext& context, const std::string& batchWord)
{
    return "[" + context.DateText + " " + context.TimeText + "] Running \"" + context.Executable + "\" " +
           batchWord + " version " + context.Version + " with compiler settings: \"" + context.CompilerSettings +
           "\".";
}

std::string ResultsHeaderLine2(const ResultsContext& context)
{
    return "OS: \"" + context.OsName + "\". CPU :\"" + context.CpuDescription + " / " + context.VendorFeatures +
           "\".";
}
