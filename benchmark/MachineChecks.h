#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the machine says about itself before a batch, as the kernel's own
// texts. A file that is missing or unreadable (a container hides most of
// /sys) is no text, and a check without its text finds nothing.
struct MachineState {
    // scaling_governor of each processor, "cpu0" first.
    std::vector<std::optional<std::string>> Governors;
    std::optional<std::string> Boost;        // cpufreq/boost: "1" when on
    std::optional<std::string> NoTurbo;      // intel_pstate/no_turbo: "0" when turbo is on
    std::optional<std::string> LoadAverage;  // /proc/loadavg
    std::optional<std::string> CpuInfo;      // /proc/cpuinfo
    std::optional<std::string> ProcStat;     // /proc/stat
    std::optional<int> Nice;                 // the calling thread's nice value
    uint32_t Processors = 1;                 // processors online
};

// Reads the state of this machine; never blocks and never fails.
MachineState ReadMachineState();

// One check: what was found ("performance", "on", "3.52", ...; "unknown"
// when the machine does not tell) and, when it can disturb the timings,
// the warning to show (else empty).
//
//   cpu_scaling      any processor's frequency governor other than "performance"
//   turbo            turbo or boost on, where the kernel tells
//   load_average     the one-minute load average above the processors that
//                    stay idle while the benchmark takes one of them
//                    (online processors minus one)
//   virtual_machine  a hypervisor whose host has taken any steal time since boot
//   nice             a nice value above 0: ordinary work goes first
struct MachineCheck {
    std::string Name;
    std::string Found;
    std::string Warning;
};

// The five checks, always in the order above.
std::vector<MachineCheck> CheckMachine(const MachineState& state);

// The one-, five- and fifteen-minute load averages, whatever the locale;
// empty when the system does not tell them.
std::vector<double> LoadAverages(const MachineState& state);
