/*
 * Gathers what results files tell about the machine, the build and the process. A batch takes its
 * conditions at its start and hands them in again when the context is gathered: start time,
 * machine checks and load averages come from there, the rest is read at gathering.
 */
#include "runner/MachineContext.h"

#include "benchmark/BenchmarkSettings.h"
#include "platform/ExecutableName.h"
#include "platform/ExecutablePath.h"
#include "platform/HardwareCounters.h"
#include "platform/HostName.h"
#include "platform/IsoDateTime.h"
#include "platform/LocaleDateTime.h"
#include "sysinfo/SystemInfoUnit.h"
#include "sysinfo/TarvenixCPUID.h"

#include <cstdio>
#include <random>

namespace {

// The caches the processor's identification found, where the kernel lists
// none; who shares them is not known then.
std::vector<SystemCache> IdentifiedCaches()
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
    std::vector<SystemCache> caches;
    // A size of 0 means no such cache was found and leaves no entry. Sizes turn from KiB into
    // bytes, so 32 becomes 32768.
    for (const auto& level : levels)
        if (level.KiloBytes != 0)
            caches.push_back({level.Type, level.Level, uint64_t{level.KiloBytes} * 1024, 0});
    return caches;
}

WorkloadRepetitions ActiveRepetitions()
{
    // Default-constructed settings hold the built-in counts; Quick is set as soon as either active
    // count differs from them.
    const BenchmarkSettings builtIn;
    WorkloadRepetitions repetitions;
    repetitions.FixedTables = ActiveBenchmarkSettings.FixedTableRepetitions;
    repetitions.RandomTable = ActiveBenchmarkSettings.RandomTableRepetitions;
    repetitions.Quick = repetitions.FixedTables != builtIn.FixedTableRepetitions ||
                        repetitions.RandomTable != builtIn.RandomTableRepetitions;
    return repetitions;
}

}  // namespace

BatchConditions TakeBatchConditions()
{
    BatchConditions conditions;
    conditions.Start = std::time(nullptr);
    // One reading serves both the checks and the load averages, so the two describe the same
    // moment.
    const MachineState state = ReadMachineState();
    conditions.MachineChecks = CheckMachine(state);
    conditions.LoadAverages = LoadAverages(state);
    return conditions;
}

std::string RandomUuid()
{
    std::random_device source;
    unsigned char bytes[16];
    // Each draw gives an unsigned int, of which the cast keeps the low eight bits.
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(source());
    // The upper four bits become 0100 and the lower four stay random: 0xAB turns into 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    // The upper two bits become 10, so this byte's first digit is 8, 9, a or b: 0xFF turns into
    // 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Dashes before these bytes give groups of 8, 4, 4, 4 and 12 digits, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text;
}

ResultsContext GatherResultsContext(const std::string& machineTag, const BatchConditions& conditions)
{
    ResultsContext context;
    context.Moment = std::time(nullptr);
    context.DateText = ShortDateText(context.Moment);
    context.TimeText = LongTimeText(context.Moment);
    // The batch's start, unlike the date and time texts above, which tell the moment of gathering.
    context.IsoDateTime = IsoDateTimeText(conditions.Start);
    // Drawn anew at each call, so files that should carry the same run id must share one context.
    context.RunId = RandomUuid();
    context.HostName = HostName();
    context.Executable = ExecutableFileName();
    context.ExecutablePath = ExecutablePath();
    context.Version = ProgramVersionText();
    context.CompilerName = CompilerNameText();
    context.CompilerSettings = CompilerSettingsText();
    context.Build = BuildArchitectureText();
    context.OsName = OsNameText();
    context.CpuDescription = CpuDescriptionText();
    context.CpuDescriptionPlain = CpuDescriptionPlainText();
    context.VendorFeatures = VendorFeaturesText();
    context.TargetClass = CpuTargetNames[HostTarget];
    context.MachineTag = machineTag;
    // Measured once per process, by the CPU description above at the latest.
    context.Mhz = MeasureCpuHz() / 1e6;
    context.CpuCount = LogicalProcessorCount();
    context.Caches = SystemCaches();
    // The processor's own identification is only the fallback, as it cannot tell who shares a
    // cache.
    if (context.Caches.empty())
        context.Caches = IdentifiedCaches();
    context.MachineChecks = conditions.MachineChecks;
    context.LoadAverages = conditions.LoadAverages;
    context.Repetitions = ActiveRepetitions();
    context.HardwareCounters = HardwareCountersState();
    return context;
}
