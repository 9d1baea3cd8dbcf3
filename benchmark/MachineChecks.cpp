/*
 * Gathers what the system reports about the machine and turns it into findings with optional
 * warnings about unsteady timings. ReadMachineState does all the reading; CheckMachine and
 * LoadAverages work only on the state they are given, so they can be run on a made-up one. Each
 * check starts as "unknown" with an empty warning, and stays so when its source is absent or
 * cannot be understood.
 */
#include "benchmark/MachineChecks.h"

#include "benchmark/ProcessorTimes.h"
#include "platform/KernelCounters.h"
#include "platform/Processors.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

const char* const Unknown = "unknown";

// The first line of a file's text, without its line end or blanks around it.
std::optional<std::string> FirstWord(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    std::istringstream stream(*text);
    std::string word;
    // Extraction skips leading white space and stops at the next, so "0.52 0.40 0.31" gives
    // "0.52"; a text of blanks alone gives no word and counts as absent.
    if (!(stream >> word))
        return std::nullopt;
    return word;
}

std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

MachineCheck CheckGovernors(const MachineState& state)
{
    MachineCheck check{"cpu_scaling", Unknown, ""};
    int known = 0;
    int scaling = 0;
    std::string firstScaling;
    for (const std::optional<std::string>& text : state.Governors) {
        const std::optional<std::string> governor = FirstWord(text);
        if (!governor)
            continue;
        ++known;
        // The increment runs only for a governor other than "performance", and its old value picks
        // out the first. With "performance", "powersave", "schedutil" the result is known 3,
        // scaling 2 and firstScaling "powersave".
        if (*governor != "performance" && scaling++ == 0)
            firstScaling = *governor;
    }
    if (known == 0)
        return check;
    check.Found = scaling ? firstScaling : "performance";
    if (scaling)
        check.Warning = "the processor clock follows the load (frequency governor \"" + firstScaling + "\" on " +
                        std::to_string(scaling) + " of " + std::to_string(known) +
                        " processors); timings vary with it, the \"performance\" governor keeps it steady.";
    return check;
}

MachineCheck CheckTurbo(const MachineState& state)
{
    MachineCheck check{"turbo", Unknown, ""};
    const std::optional<std::string> boost = FirstWord(state.Boost);
    const std::optional<std::string> noTurbo = FirstWord(state.NoTurbo);
    bool on = false;
    // An absent value compares unequal to both texts, so the dereference below is reached only
    // with a value present.
    if (boost == "0" || boost == "1") {
        on = *boost == "1";
        check.Found = on ? "on" : "off";
    }
    if (noTurbo == "0" || noTurbo == "1") {
        // This flag is inverted: "0" means turbo is on. Either source saying on is enough, so a
        // boost of "1" still stands when noTurbo is "1".
        on = on || *noTurbo == "0";
        check.Found = on ? "on" : "off";
    }
    if (on)
        check.Warning = "turbo boost is on; the processor clock depends on its temperature and on the load of the "
                        "other processors.";
    return check;
}

MachineCheck CheckLoad(const MachineState& state)
{
    MachineCheck check{"load_average", Unknown, ""};
    const std::optional<std::string> first = FirstWord(state.LoadAverage);
    if (!first)
        return check;
    char* end = nullptr;
    const double load = std::strtod(first->c_str(), &end);
    // The whole word must be a number. The negated comparison also turns away NaN, which a plain
    // load < 0.0 would let through.
    if (end == first->c_str() || *end != '\0' || !(load >= 0.0))
        return check;
    check.Found = Fixed(load, 2);
    // One processor is set aside for the benchmark. With 4 processors, idle is 3: a load of 3.00
    // passes and 3.50 warns. A count of 0 gives 0 instead of wrapping round to a huge unsigned
    // number.
    const uint32_t idle = state.Processors > 0 ? state.Processors - 1 : 0;
    if (load > static_cast<double>(idle))
        check.Warning = "the load average is " + check.Found + ", above the " + std::to_string(idle) +
                        " processors left idle beside the benchmark's; its runs will be switched out.";
    return check;
}

bool HypervisorFlagged(const std::string& cpuInfo)
{
    std::istringstream lines(cpuInfo);
    std::string line;
    while (std::getline(lines, line)) {
        // The first line starting with "flags" decides; later processors' lines are not read.
        if (line.rfind("flags", 0) != 0)
            continue;
        // Without a colon the substring starts at the line's end and is empty, so no flag is
        // found.
        std::istringstream flags(line.substr(line.find(':') == std::string::npos ? line.size() : line.find(':') + 1));
        std::string flag;
        while (flags >> flag)
            if (flag == "hypervisor")
                return true;
        return false;
    }
    return false;
}

MachineCheck CheckVirtualMachine(const MachineState& state)
{
    MachineCheck check{"virtual_machine", Unknown, ""};
    if (!state.CpuInfo)
        return check;
    if (!HypervisorFlagged(*state.CpuInfo)) {
        check.Found = "no";
        return check;
    }
    check.Found = "yes";
    const ProcessorTimes times = state.ProcStat ? ParseProcessorTimes(*state.ProcStat, -1) : ProcessorTimes{};
    // A total of 0 would make the division below meaningless. As an example, 50 stolen out of
    // 20000 gives 0.25 %. Without usable times or any steal the finding remains a plain "yes" with
    // no warning.
    if (times.Known() && times.Steal > 0 && times.Total > 0) {
        const double share = static_cast<double>(times.Steal) / static_cast<double>(times.Total) * 100.0;
        check.Found = "yes, steal time " + Fixed(share, 2) + " %";
        check.Warning = "this is a virtual machine whose host has taken " + Fixed(share, 2) +
                        " % of its processor time since boot (steal time); it may stop any run at any moment.";
    }
    return check;
}

MachineCheck CheckNice(const MachineState& state)
{
    MachineCheck check{"nice", Unknown, ""};
    if (!state.Nice)
        return check;
    check.Found = std::to_string(*state.Nice);
    // Zero and negative values are reported without a warning.
    if (*state.Nice > 0)
        check.Warning = "the benchmark thread's nice value is " + check.Found + "; ordinary work goes before it.";
    return check;
}

}  // namespace

MachineState ReadMachineState()
{
    MachineState state;
    state.Processors = OnlineProcessorCount();
    // One entry is added per processor even when its file gives nothing; CheckGovernors leaves
    // such entries out of its known count.
    for (uint32_t processor = 0; processor < state.Processors; ++processor)
        state.Governors.push_back(
            ReadSystemFile("/sys/devices/system/cpu/cpu" + std::to_string(processor) + "/cpufreq/scaling_governor"));
    state.Boost = ReadSystemFile("/sys/devices/system/cpu/cpufreq/boost");
    state.NoTurbo = ReadSystemFile("/sys/devices/system/cpu/intel_pstate/no_turbo");
    state.LoadAverage = ReadSystemFile("/proc/loadavg");
    state.CpuInfo = ReadSystemFile("/proc/cpuinfo");
    state.ProcStat = ReadSystemFile("/proc/stat");
    state.Nice = ThreadNiceValue();
    return state;
}

std::vector<MachineCheck> CheckMachine(const MachineState& state)
{
    return {CheckGovernors(state), CheckTurbo(state), CheckLoad(state), CheckVirtualMachine(state), CheckNice(state)};
}

// Gives exactly three loads or none at all, so a caller never has to deal with a partial list.
std::vector<double> LoadAverages(const MachineState& state)
{
    if (!state.LoadAverage)
        return {};
    std::istringstream stream(*state.LoadAverage);
    std::vector<double> loads;
    std::string word;
    // The size is tested first, so reading stops after the third word: "0.10 0.20 0.30 1/200 999"
    // yields three loads and never tries to parse "1/200".
    while (loads.size() < 3 && stream >> word) {
        double load = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), load);
        // A word with trailing characters, such as "0.5x", parses without an error but ends early,
        // so the end pointer is checked too.
        if (error != std::errc() || end != word.data() + word.size() || !(load >= 0.0))
            return {};
        loads.push_back(load);
    }
    return loads.size() == 3 ? loads : std::vector<double>{};
}
