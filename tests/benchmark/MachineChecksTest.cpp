/*
 * Feeds recorded system file texts to CheckMachine and compares the finding and the warning of
 * each of its five checks. A table row starts from a quiet or a wholly hidden machine and changes
 * only what its case is about, so the other four checks also show that they stay unaffected. The
 * remaining tests read the machine they run on, where only what holds on any Linux can be
 * expected, and parse load averages from good and malformed texts.
 */
#include "benchmark/MachineChecks.h"
#include "platform/KernelCounters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A quiet bare-metal machine with four processors, as its files read.
MachineState QuietMachine()
{
    MachineState state;
    state.Governors = {"performance\n", "performance\n", "performance\n", "performance\n"};
    state.Boost = "0\n";
    state.LoadAverage = "0.42 0.30 0.25 1/210 4711\n";
    state.CpuInfo = "processor\t: 0\nflags\t\t: fpu vme de pse tsc msr sse sse2\n\nprocessor\t: 1\n";
    // The eighth number after the label is the steal time, zero here.
    state.ProcStat = "cpu  2000 0 300 90000 10 0 20 0 0 0\ncpu0 500 0 75 22500 3 0 5 0 0 0\n";
    state.Nice = 0;
    state.Processors = 4;
    return state;
}

// Everything a container hides.
MachineState HiddenMachine()
{
    MachineState state;
    // Four processors whose governor cannot be read, which is not the same as an empty list.
    state.Governors.assign(4, std::nullopt);
    state.Processors = 4;
    return state;
}

// Start and Change are plain function pointers, so the lambdas in the table must not capture
// anything.
struct MachineCase {
    const char* Name;
    MachineState (*Start)();
    void (*Change)(MachineState&);
    // In the order of the checks. This list and the next need five texts in each row, because the
    // test indexes both without checking their sizes.
    std::vector<std::string> Found;
    std::vector<std::string> Warnings;  // of each check, in order; empty when it warns of nothing
};

const MachineCase MachineCases[] = {
    {"quiet machine", QuietMachine, [](MachineState&) {}, {"performance", "off", "0.42", "no", "0"},
     {"", "", "", "", ""}},
    {"everything hidden", HiddenMachine, [](MachineState&) {}, {"unknown", "unknown", "unknown", "unknown", "unknown"},
     {"", "", "", "", ""}},
    {"two processors scale their clock", QuietMachine,
     [](MachineState& s) { s.Governors[1] = "powersave\n", s.Governors[3] = "schedutil\n"; },
     {"powersave", "off", "0.42", "no", "0"},
     {"the processor clock follows the load (frequency governor \"powersave\" on 2 of 4 processors); timings vary "
      "with it, the \"performance\" governor keeps it steady.",
      "", "", "", ""}},
    {"only some governors readable", QuietMachine,
     [](MachineState& s) { s.Governors[0] = std::nullopt, s.Governors[2] = ""; },
     {"performance", "off", "0.42", "no", "0"}, {"", "", "", "", ""}},
    {"boost on", QuietMachine, [](MachineState& s) { s.Boost = "1\n"; }, {"performance", "on", "0.42", "no", "0"},
     {"", "turbo boost is on; the processor clock depends on its temperature and on the load of the other processors.",
      "", "", ""}},
    {"intel turbo on without a boost file", QuietMachine,
     [](MachineState& s) { s.Boost = std::nullopt, s.NoTurbo = "0\n"; }, {"performance", "on", "0.42", "no", "0"},
     {"", "turbo boost is on; the processor clock depends on its temperature and on the load of the other processors.",
      "", "", ""}},
    {"turbo switched off", QuietMachine, [](MachineState& s) { s.Boost = std::nullopt, s.NoTurbo = "1\n"; },
     {"performance", "off", "0.42", "no", "0"}, {"", "", "", "", ""}},
    {"load exactly the idle processors", QuietMachine, [](MachineState& s) { s.LoadAverage = "3.00 1 1 1/1 1\n"; },
     {"performance", "off", "3.00", "no", "0"}, {"", "", "", "", ""}},
    {"load above the idle processors", QuietMachine, [](MachineState& s) { s.LoadAverage = "3.01 1 1 1/1 1\n"; },
     {"performance", "off", "3.01", "no", "0"},
     {"", "", "the load average is 3.01, above the 3 processors left idle beside the benchmark's; its runs will be "
      "switched out.", "", ""}},
    {"garbled load average", QuietMachine, [](MachineState& s) { s.LoadAverage = "high\n"; },
     {"performance", "off", "unknown", "no", "0"}, {"", "", "", "", ""}},
    {"virtual machine without steal", QuietMachine,
     [](MachineState& s) { s.CpuInfo = "flags\t: fpu sse2 hypervisor\n"; }, {"performance", "off", "0.42", "yes", "0"},
     {"", "", "", "", ""}},
    {"virtual machine with steal", QuietMachine,
     [](MachineState& s) {
         s.CpuInfo = "flags\t: fpu sse2 hypervisor\n";
         // The steal share is 50 of 900 + 50 + 8000 + 50 = 9000, or 0.56 % after rounding. A
         // virtual machine with no steal time is reported but brings no warning.
         s.ProcStat = "cpu  900 0 50 8000 0 0 0 50 0 0\n";
     },
     {"performance", "off", "0.42", "yes, steal time 0.56 %", "0"},
     {"", "", "", "this is a virtual machine whose host has taken 0.56 % of its processor time since boot (steal "
      "time); it may stop any run at any moment.", ""}},
    {"virtual machine, /proc/stat hidden", QuietMachine,
     [](MachineState& s) { s.CpuInfo = "flags\t: hypervisor\n", s.ProcStat = std::nullopt; },
     {"performance", "off", "0.42", "yes", "0"}, {"", "", "", "", ""}},
    {"a flag that merely contains the word", QuietMachine,
     [](MachineState& s) { s.CpuInfo = "flags\t: nothypervisor\n"; }, {"performance", "off", "0.42", "no", "0"},
     {"", "", "", "", ""}},
    {"niced", QuietMachine, [](MachineState& s) { s.Nice = 5; }, {"performance", "off", "0.42", "no", "5"},
     {"", "", "", "", "the benchmark thread's nice value is 5; ordinary work goes before it."}},
    {"raised priority", QuietMachine, [](MachineState& s) { s.Nice = -1; }, {"performance", "off", "0.42", "no", "-1"},
     {"", "", "", "", ""}},
};

TEST(MachineChecks, RecordedMachineFilesGiveTheirFindingsAndWarnings)
{
    for (const MachineCase& test : MachineCases) {
        SCOPED_TRACE(test.Name);
        // Built anew for each row, so no change reaches the next one.
        MachineState state = test.Start();
        test.Change(state);
        const std::vector<MachineCheck> checks = CheckMachine(state);
        // Stops the test before a longer result could index past the five names and expected
        // texts.
        ASSERT_EQ(checks.size(), 5u);
        const char* const names[] = {"cpu_scaling", "turbo", "load_average", "virtual_machine", "nice"};
        for (std::size_t i = 0; i < checks.size(); ++i) {
            EXPECT_EQ(checks[i].Name, names[i]);
            EXPECT_EQ(checks[i].Found, test.Found[i]) << names[i];
            EXPECT_EQ(checks[i].Warning, test.Warnings[i]) << names[i];
        }
    }
}

TEST(MachineChecks, ThisMachineIsReadWithoutFailing)
{
    const MachineState state = ReadMachineState();
    EXPECT_GE(state.Processors, 1u);
    // A processor whose governor is hidden still has its place in the list, so this holds in a
    // container too.
    EXPECT_EQ(state.Governors.size(), state.Processors);
    // Every Linux has these two, containers included.
    EXPECT_TRUE(state.LoadAverage);
    EXPECT_TRUE(state.Nice);
    EXPECT_EQ(CheckMachine(state).size(), 5u);

    // A missing file and one that cannot be read as one are no text.
    EXPECT_FALSE(ReadSystemFile("/sys/devices/system/cpu/cpu99999/cpufreq/scaling_governor"));
    // A directory can be opened on Linux but not read as a file, so success in opening is not
    // enough.
    EXPECT_FALSE(ReadSystemFile("/proc"));
}

TEST(MachineChecks, LoadAveragesAreReadWhateverTheLocale)
{
    // Comparing doubles exactly works because the same decimal text is rounded to the same double
    // in the literal and in the parser.
    EXPECT_EQ(LoadAverages(QuietMachine()), (std::vector<double>{0.42, 0.30, 0.25}));
    EXPECT_TRUE(LoadAverages(HiddenMachine()).empty());
    // A decimal comma, a missing third number and a word in the middle. None of them gives a
    // partial result: the numbers that could be read are dropped as well.
    for (const char* text : {"0,42 0,30 0,25 1/210 4711\n", "0.42 0.30\n", "0.42 x 0.25 1/210 4711\n"}) {
        MachineState state = QuietMachine();
        state.LoadAverage = text;
        EXPECT_TRUE(LoadAverages(state).empty()) << text;
    }
}

}  // namespace
