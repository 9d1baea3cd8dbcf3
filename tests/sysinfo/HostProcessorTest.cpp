// Identification and the processor texts on the machine the tests run on,
// checked against what the kernel says about it.
#include "sysinfo/SystemInfoUnit.h"
#include "sysinfo/TarvenixCPUID.h"

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <sys/klog.h>

namespace {

// The "key : value" lines of each processor's block in /proc/cpuinfo.
std::vector<std::map<std::string, std::string>> CpuInfoBlocks()
{
    std::vector<std::map<std::string, std::string>> blocks;
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string key = line.substr(0, colon);
        key.erase(key.find_last_not_of(" \t") + 1);
        const std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
        if (key == "processor")
            blocks.emplace_back();
        if (!blocks.empty())
            blocks.back()[key] = value;
    }
    return blocks;
}

std::set<std::string> CpuInfoFlags()
{
    std::set<std::string> flags;
    std::istringstream words(CpuInfoBlocks().at(0)["flags"]);
    for (std::string word; words >> word;)
        flags.insert(word);
    return flags;
}

TEST(HostProcessor, StartUpIdentifiedTheVendorTheKernelSees)
{
    // HostCpu as start-up left it, before any test re-identifies.
    const std::string vendor = CpuInfoBlocks().at(0)["vendor_id"];
    ASSERT_NE(HostCpu.Vendor, VendorUnknown);
    EXPECT_EQ(CpuVendorIds[HostCpu.Vendor], vendor);
    EXPECT_NE(HostCpu.Signature, 0u);

    // Identifying again finds the same, and the class follows from it.
    const CpuIdentity atStartUp = HostCpu;
    const CpuTarget targetAtStartUp = HostTarget;
    IdentifyCpu();
    ClassifyTarget();
    EXPECT_EQ(HostCpu.Signature, atStartUp.Signature);
    EXPECT_EQ(HostCpu.Features.Bits, atStartUp.Features.Bits);
    EXPECT_EQ(HostCpu.L2Cache, atStartUp.L2Cache);
    EXPECT_EQ(HostTarget, targetAtStartUp);
    EXPECT_TRUE(CpuidSupported());
    EXPECT_TRUE(FpuPresent());
}

TEST(HostProcessor, FeaturesMatchTheKernelsFlags)
{
    IdentifyCpu();
    const std::set<std::string> flags = CpuInfoFlags();
    const std::pair<CpuFeature, const char*> shown[] = {
        {FeatFPU, "fpu"},   {FeatTSC, "tsc"},   {FeatCX8, "cx8"},   {FeatCMOV, "cmov"}, {FeatMMX, "mmx"},
        {FeatFXSR, "fxsr"}, {FeatSSE, "sse"},   {FeatSSE2, "sse2"}, {FeatSSE3, "pni"},  {FeatCX16, "cx16"},
    };
    for (const auto& [feature, flag] : shown)
        EXPECT_EQ(HostCpu.Features.Has(feature), flags.count(flag) == 1) << flag;
    // The kernel runs 64-bit code only where the processor has it.
    if (sizeof(void*) == 8) {
        EXPECT_TRUE(HostCpu.Features.Has(FeatX64));
    }
    EXPECT_EQ(HostCpu.Features.Has(FeatX64), flags.count("lm") == 1);
}

TEST(HostProcessor, WorkersReadTheApicIdentifierOfEachProcessor)
{
    // Each worker must run on its own processor to read that processor's
    // identifier, so the list equals the kernel's, processor by processor.
    std::vector<std::optional<uint32_t>> expected;
    for (auto& block : CpuInfoBlocks()) {
        if (block["initial apicid"].empty())
            GTEST_SKIP() << "the kernel does not list the initial APIC identifiers here";
        expected.push_back(static_cast<uint32_t>(std::stoul(block["initial apicid"])));
    }
    ASSERT_EQ(expected.size(), LogicalProcessorCount());

    EXPECT_EQ(ReadInitialApicIds(LogicalProcessorCount()), expected);
    const bool anyOdd = std::any_of(expected.begin(), expected.end(), [](std::optional<uint32_t> id) { return *id & 1; });
    EXPECT_EQ(SiblingThreadsActive({LogicalProcessorCount(), 1, 1}), anyOdd);
}

// The TSC rate the kernel settled on, in hertz, from its log; 0 when the log
// cannot be read or does not say.
double KernelTscHz()
{
    std::ifstream sysfs("/sys/devices/system/cpu/cpu0/tsc_freq_khz");
    double kilohertz = 0;
    if (sysfs >> kilohertz && kilohertz > 0)
        return kilohertz * 1000;

    std::vector<char> buffer(1 << 22);
    const int length = klogctl(3 /* read all */, buffer.data(), static_cast<int>(buffer.size()));
    if (length <= 0)
        return 0;
    const std::string log(buffer.data(), static_cast<size_t>(length));
    double megahertz = 0;
    for (const char* marker : {"tsc: Detected ", "tsc: Refined TSC clocksource calibration: "}) {
        const size_t at = log.rfind(marker);
        if (at != std::string::npos)
            megahertz = std::stod(log.substr(at + std::string(marker).size()));
    }
    return megahertz * 1000000;
}

TEST(HostProcessor, MeasuresTheTimeStampCounterRateOnce)
{
    const double hz = MeasureCpuHz();
    EXPECT_GT(hz, 50e6);
    EXPECT_LT(hz, 20e9);
    EXPECT_EQ(MeasureCpuHz(), hz);  // kept, not measured again

    const double kernelHz = KernelTscHz();
    if (kernelHz == 0)
        GTEST_SKIP() << "the kernel's TSC rate is not readable here (no tsc_freq_khz, kernel log closed); "
                        "measured " << hz / 1e6 << " MHz";
    EXPECT_NEAR(hz, kernelHz, kernelHz * 0.03) << "kernel says " << kernelHz / 1e6 << " MHz";
}

TEST(HostProcessor, TimeStampCounterAdvances)
{
    const uint64_t first = ReadTimeStampCounter();
    uint64_t later = ReadTimeStampCounter();
    for (int spin = 0; later == first && spin < 1000000; ++spin)
        later = ReadTimeStampCounter();
    EXPECT_GT(later, first);
}

TEST(HostProcessor, DescriptionAndVendorTextsDescribeThisProcessor)
{
    IdentifyCpu();
    const std::string vendorText = VendorFeaturesText();
    EXPECT_EQ(vendorText.rfind(CpuVendorNames[HostCpu.Vendor], 0), 0u) << vendorText;

    const std::string description = CpuDescriptionText();
    EXPECT_NE(description.find(CpuVendorIds[HostCpu.Vendor]), std::string::npos) << description;
    EXPECT_NE(description.find(" MHz"), std::string::npos) << description;
    std::cout << "VendorFeaturesText: " << vendorText << "\nCpuDescriptionText: " << description << "\n";
}

}  // namespace
