/*
 * Checks the texts that describe the build, the processor and the operating system, and the two
 * parsers behind the system name. Expected values come from the compiler's macros, from files
 * under /etc and /proc, or from tables of inputs. The processor test works by overwriting the
 * global HostCpu, which it has to put back for the tests that follow.
 */
#include "platform/OsVersion.h"
#include "sysinfo/SystemInfoUnit.h"
#include "sysinfo/TarvenixCPUID.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

// A file that cannot be opened gives an empty string, and the line comes without its newline.
std::string FirstLine(const char* path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

TEST(BuildTexts, NameTheCompilerAsOneWord)
{
    const std::string name = CompilerNameText();
    EXPECT_TRUE(std::regex_match(name, std::regex("(GCC|Clang)-[0-9]+\\.[0-9]+\\.[0-9]+"))) << name;
#if defined(__GNUC__) && !defined(__clang__)
    // Clang defines __GNUC__ too, hence the second condition above. Only the part of __VERSION__
    // before the first space counts; without a space, find gives npos and substr keeps the whole
    // string.
    EXPECT_EQ(name, "GCC-" + std::string(__VERSION__).substr(0, std::string(__VERSION__).find(' ')));
#endif
}

TEST(BuildTexts, StateThreeSettingsOfThisBuild)
{
    // The tests are compiled with the flags of the build they test.
#ifdef NDEBUG
    const std::string assertions = "A-";
#else
    const std::string assertions = "A+";
#endif
#ifdef __OPTIMIZE__
    const std::string optimised = "O+";
#else
    const std::string optimised = "O-";
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    const std::string sanitized = " S+ ";
#else
    const std::string sanitized = " S- ";
#endif
    // The middle part brings its own spaces, so a plain debug build reads "A+ S- O-".
    EXPECT_EQ(CompilerSettingsText(), assertions + sanitized + optimised);
}

TEST(VendorFeaturesText, NamesTheVendorAndFourFeaturesInOrder)
{
    struct Case {
        CpuVendor Vendor;
        uint16_t Features;
        const char* Text;
    };
    // With all bits set only four features are named, and bits outside those four leave the vendor
    // alone, with no trailing space.
    const Case cases[] = {
        {VendorIntel, (1u << FeatMMX) | (1u << FeatSSE) | (1u << FeatSSE2), "Intel MMX SSE SSE2"},
        {VendorAMD, 0xFFFF, "AMD MMX SSE SSE2 SSE3"},
        {VendorNSC, 1u << FeatSSE3, "National Semiconductor SSE3"},
        {VendorUnknown, (1u << FeatFPU) | (1u << FeatCMOV) | (1u << Feat3DNow), "Unknown"},
        {VendorCentaur, 1u << FeatMMX, "Centaur (VIA) MMX"},
    };
    const CpuIdentity saved = HostCpu;
    for (const Case& c : cases) {
        HostCpu.Vendor = c.Vendor;
        HostCpu.Features.Bits = c.Features;
        EXPECT_EQ(VendorFeaturesText(), c.Text);
    }
    // EXPECT_EQ does not end the test, so this is reached even after a mismatch.
    HostCpu = saved;
}

TEST(OsNameText, NamesDistributionKernelReleaseAndVersion)
{
    std::ifstream osRelease("/etc/os-release");
    std::stringstream contents;
    contents << osRelease.rdbuf();
    const std::string name = PrettyNameFromOsRelease(contents.str());
    uint32_t major = 0, minor = 0, patch = 0;
    ParseKernelRelease(FirstLine("/proc/sys/kernel/osrelease"), major, minor, patch);

    const std::string expected = name + " (Linux." + std::to_string(major) + "." + std::to_string(minor) + "." +
                                 std::to_string(patch) + ") " + FirstLine("/proc/sys/kernel/version");
    EXPECT_EQ(OsNameText(), expected);
    // Without this, a system with no readable name would pass, as both sides of the comparison
    // above would lack it.
    EXPECT_FALSE(name.empty());
    std::cout << "OsNameText: " << OsNameText() << "\n";
}

TEST(OsVersion, ReadsPrettyNameWithItsQuoting)
{
    // Inside double quotes a backslash escape is undone, while single quotes keep the dollar sign
    // as it is. A missing end quote still yields the rest of the line.
    const std::pair<const char*, const char*> cases[] = {
        {"NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Single $quoted'\n", "Single $quoted"},
        {"PRETTY_NAME=Plain\n", "Plain"},
        {"PRETTY_NAME=\"Has \\\"escaped\\\" \\$ and \\\\\"\n", "Has \"escaped\" $ and \\"},
        {"PRETTY_NAME=\"Unterminated\n", "Unterminated"},
        {"PRETTY_NAME=\n", ""},
        {"NAME=Only a name\n", ""},
        {"# PRETTY_NAME=\"commented\"\n", ""},
        {"", ""},
    };
    for (const auto& [contents, name] : cases)
        EXPECT_EQ(PrettyNameFromOsRelease(contents), name) << contents;
}

TEST(OsVersion, ReadsTheLeadingNumbersOfAKernelRelease)
{
    struct Case {
        const char* Release;
        uint32_t Major, Minor, Patch;
    };
    const Case cases[] = {
        {"6.1.0-18-amd64", 6, 1, 0},
        {"6.18.44-fc-v4990", 6, 18, 44},
        {"5.10", 5, 10, 0},
        {"4.19.0", 4, 19, 0},
        {"6.8-rc3", 6, 8, 0},
        {"", 0, 0, 0},
        {"custom", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from 99 shows that absent parts are written as 0 and not left alone: "5.10" has
        // to turn patch from 99 into 0.
        uint32_t major = 99, minor = 99, patch = 99;
        ParseKernelRelease(c.Release, major, minor, patch);
        EXPECT_EQ(major, c.Major) << c.Release;
        EXPECT_EQ(minor, c.Minor) << c.Release;
        EXPECT_EQ(patch, c.Patch) << c.Release;
    }
}

}  // namespace
