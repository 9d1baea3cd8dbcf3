/*
 * Checks the processor description and the model name lookup against recorded CPUID answers.
 * Vendor, signature, brand and processor counts come from a replayed recording, but the clock rate
 * is measured on the real machine, so the expected text is put together at run time. One test runs
 * in a child process because it has to change its processor affinity.
 */
#include "RecordedCpu.h"

#include "platform/Locale.h"
#include "platform/Processors.h"
#include "sysinfo/SystemInfoUnit.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace {

// Bit 28 of leaf 1's Edx, which says that Ebx bits 16 to 23 hold a count of logical processors per
// package. Leaf takes Edx as its last argument.
constexpr uint32_t SeveralLogicalPerPackage = 1u << 28;

// Uses the same measurement as the code under test. MeasureCpuHz keeps its first result, so both
// texts carry the same figure.
std::string Rate()
{
    return FormatFixed(MeasureCpuHz() / 1000000, 1) + " MHz";
}

// The expected text is Before, a comma and blank, the rate, then After. After therefore brings its
// own leading comma, and an empty Before makes the text start with the separator.
struct DescriptionCase {
    const char* What;
    CpuidRecording Recording;
    std::string Before;  // the text in front of the rate
    std::string After;   // the counts behind " MHz"
};

// The second argument is how many logical processors the recording stands for, which is separate
// from the per-package count inside leaf 1. With 1, no counts are expected even when siblings are
// reported.
CpuidRecording Recorded(std::vector<CpuidRecord> records, uint32_t logicalProcessors)
{
    return {std::move(records), logicalProcessors};
}

// Works on its own copy and returns it, so it can wrap a temporary from Recorded inside the table.
CpuidRecording WithBrand(CpuidRecording recording, const std::string& brand)
{
    AddBrandLeaves(recording, brand);
    return recording;
}

TEST(CpuDescriptionText, DescribesRecordedProcessors)
{
    // Counts follow from a few fields. Leaf 4 Eax 0x04000121 has 1 in its top six bits, meaning
    // two cores; AMD's leaf 0x80000008 gives the same with Ecx 0x01. Ebx 0x01020000 holds APIC
    // identifier 1, and an odd identifier means sibling threads are in use, while 0x02020000 holds
    // 2 and leads to two packages. A brand string needs a highest extended leaf of at least
    // 0x80000004: the Coppermine row stops at 0x80000003 and shows the model name.
    const std::vector<DescriptionCase> cases = {
        {"brand string without its leading blanks",
         WithBrand(Recorded({VendorLeaf("GenuineIntel", 2), Leaf(1, 0x000006D8), Leaf(0x80000000, 0x80000004)}, 1),
                   "      Intel(R) Pentium(R) M processor 1.60GHz"),
         "Intel(R) Pentium(R) M processor 1.60GHz (GenuineIntel, type 0, family 6, model D, stepping 8)", ""},
        {"model name when there is no brand string",
         Recorded({VendorLeaf("GenuineIntel", 2), Leaf(1, 0x00000683), Leaf(0x80000000, 0x80000003)}, 1),
         "Intel Pentium III [Coppermine] (GenuineIntel, type 0, family 6, model 8, stepping 3)", ""},
        {"family 15 shows the extended fields in front",
         Recorded({VendorLeaf("AuthenticAMD", 1), Leaf(1, 0x00001F48)}, 1),
         "AMD Athlon 64 (AuthenticAMD, type 1, family 00F, model 04, stepping 8)", ""},
        {"extended family 1 is family 01F and no known model",
         Recorded({VendorLeaf("AuthenticAMD", 1), Leaf(1, 0x00120F42)}, 1),
         "AuthenticAMD, type 0, family 01F, model 24, stepping 2", ""},
        {"unknown model and vendor without a name", Recorded({VendorLeaf("GenuineTMx86", 1), Leaf(1, 0x00000543)}, 1),
         "GenuineTMx86, type 0, family 5, model 4, stepping 3", ""},
        {"highest standard leaf 0", Recorded({VendorLeaf("GenuineIntel", 0), Leaf(1, 0x00000683)}, 1), "", ""},
        {"two packages of one core each",
         Recorded({VendorLeaf("GenuineIntel", 1), Leaf(1, 0x00000F29, 0x00020000, 0, 0)}, 2),
         "Pentium 4 [Northwood] (GenuineIntel, type 0, family 00F, model 02, stepping 9)", ", 2 physical CPUs"},
        {"one package with two sibling threads in use",
         Recorded({VendorLeaf("GenuineIntel", 1), Leaf(1, 0x00000F29, 0x01020000, 0, SeveralLogicalPerPackage)}, 2),
         "Pentium 4 [Northwood] (GenuineIntel, type 0, family 00F, model 02, stepping 9)",
         ", 2 logical CPUs, 1 physical CPUs"},
        {"siblings reported but every APIC identifier even",
         Recorded({VendorLeaf("GenuineIntel", 1), Leaf(1, 0x00000F29, 0x02020000, 0, SeveralLogicalPerPackage)}, 2),
         "Pentium 4 [Northwood] (GenuineIntel, type 0, family 00F, model 02, stepping 9)", ", 2 physical CPUs"},
        {"two cores from leaf 4",
         WithBrand(Recorded({VendorLeaf("GenuineIntel", 10), Leaf(1, 0x000006E8, 0x00020000, 0, SeveralLogicalPerPackage),
                     Leaf(4, 0x04000121), Leaf(0x80000000, 0x80000008)}, 2),
                   "Genuine Intel(R) CPU T2400 @ 1.83GHz"),
         "Genuine Intel(R) CPU T2400 @ 1.83GHz (GenuineIntel, type 0, family 6, model E, stepping 8)",
         ", 2 CPU cores, 1 physical CPUs"},
        {"more cores than logical processors per package",
         Recorded({VendorLeaf("GenuineIntel", 4), Leaf(1, 0x000006E8, 0x00010000, 0, SeveralLogicalPerPackage),
           Leaf(4, 0x04000121)}, 2),
         "GenuineIntel, type 0, family 6, model E, stepping 8", ", 2 CPU cores, 1 physical CPUs"},
        {"an AMD package with two cores",
         WithBrand(Recorded({VendorLeaf("AuthenticAMD", 1), Leaf(1, 0x00020FB1, 0x00020800, 0, SeveralLogicalPerPackage),
                     Leaf(0x80000000, 0x80000008), Leaf(0x80000008, 0x3028, 0, 0x01)}, 2),
                   "AMD Athlon(tm) 64 X2 Dual Core Processor 4200+"),
         "AMD Athlon(tm) 64 X2 Dual Core Processor 4200+ (AuthenticAMD, type 0, family 00F, model 2B, stepping 1)",
         ", 2 CPU cores, 1 physical CPUs"},
        {"an AMD package reporting more cores than logical processors",
         Recorded({VendorLeaf("AuthenticAMD", 1), Leaf(1, 0x00000F41, 0x00010800, 0, SeveralLogicalPerPackage),
           Leaf(0x80000000, 0x80000008), Leaf(0x80000008, 0x3028, 0, 0x01)}, 2),
         " (AuthenticAMD, type 0, family 00F, model 04, stepping 1)", ", 2 CPU cores, 1 physical CPUs"},
        {"an AMD core with two threads, sibling test passing",
         Recorded({VendorLeaf("AuthenticAMD", 1), Leaf(1, 0x00000F41, 0x01020800, 0, SeveralLogicalPerPackage),
           Leaf(0x80000000, 0x80000008), Leaf(0x80000008, 0x3028, 0, 0x00)}, 2),
         " (AuthenticAMD, type 0, family 00F, model 04, stepping 1)", ", 2 logical CPUs, 1 physical CPUs"},
        {"one processor: no counts even with siblings reported",
         Recorded({VendorLeaf("GenuineIntel", 1), Leaf(1, 0x00000F29, 0x01020000, 0, SeveralLogicalPerPackage)}, 1),
         "Pentium 4 [Northwood] (GenuineIntel, type 0, family 00F, model 02, stepping 9)", ""},
    };
    // Measured before any recording is replayed; one figure serves all rows because it does not
    // depend on them.
    const std::string rate = Rate();
    for (const DescriptionCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Scoped to the loop body, so each row's replay object is gone before the next one is
        // built.
        ReplayedCpu replay(c.Recording);
        EXPECT_EQ(CpuDescriptionText(), c.Before + ", " + rate + c.After);
    }
}

// A process kept from the recorded processors (a container's cpuset
// without processor 0, say) still sees the recording's sibling threads.
TEST(CpuDescriptionText, RecordedSiblingsShowFromAProcessorOutsideTheRecording)
{
    const uint32_t last = UsableProcessors().back();
    // The recording covers processors 0 and 1, so a lower number would not lie outside it.
    if (last < 2)
        GTEST_SKIP() << "needs a usable processor beyond the two recorded ones";
    const CpuidRecording siblings =
        Recorded({VendorLeaf("GenuineIntel", 1), Leaf(1, 0x00000F29, 0x01020000, 0, SeveralLogicalPerPackage)}, 2);
    // Only the end of the text is compared; the table already checks the complete text for this
    // same recording.
    const std::string counts = Rate() + ", 2 logical CPUs, 1 physical CPUs";
    // The child confines itself to one processor without affecting the tests that follow. Its exit
    // code tells the failures apart: 1 when the affinity could not be set, 2 when the counts were
    // wrong.
    EXPECT_EXIT(
        {
            cpu_set_t only;
            CPU_ZERO(&only);
            CPU_SET(last, &only);
            if (::sched_setaffinity(0, sizeof only, &only) != 0)
                std::_Exit(1);
            ReplayedCpu replay(siblings);
            std::_Exit(CpuDescriptionText().ends_with(counts) ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

TEST(CpuModelName, NamesKnownModelsOnly)
{
    // Family here puts the extended family in front as a hex digit, so extended family 1 is 0x1F,
    // or 31. HostCpu.Family adds the two instead and would hold 16; the two forms must not be
    // mixed.
    struct Case {
        const char* Identification;
        uint32_t Family;
        uint32_t Model;
        const char* Name;
    };
    // An empty name means the model is unknown. Such rows sit beside known ones: Intel 6/13 has a
    // name and 6/14 has none, and Intel 31/4 must not be taken for 15/4.
    const Case cases[] = {
        {"GenuineIntel", 4, 0, "Intel 486 DX"},
        {"GenuineIntel", 4, 1, "Intel 486 DX"},
        {"GenuineIntel", 4, 6, ""},
        {"GenuineIntel", 5, 2, "Intel Pentium"},
        {"GenuineIntel", 6, 13, "Intel Pentium M [Dothan]"},
        {"GenuineIntel", 6, 14, ""},
        {"GenuineIntel", 15, 4, "Pentium 4 [Prescott]"},
        {"GenuineIntel", 31, 4, ""},
        {"AuthenticAMD", 4, 15, "AMD Am5x86-WB"},
        {"AuthenticAMD", 5, 13, "AMD K6-2+ / K6-III+"},
        {"AuthenticAMD", 6, 10, "AMD Athlon [Barton]"},
        {"AuthenticAMD", 15, 5, "AMD Athlon 64 FX / Opteron"},
        {"AuthenticAMD", 15, 6, ""},
        {"CyrixInstead", 5, 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CpuModelName(c.Identification, c.Family, c.Model), c.Name)
            << c.Identification << " " << c.Family << "/" << c.Model;
}

}  // namespace
