// The processor's description for the results-file headers.
#include "sysinfo/SystemInfoUnit.h"

#include "platform/Locale.h"
#include "sysinfo/TarvenixCPUID.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// printf into a string; the texts here are short, but a long brand string
// or identification never overflows.
template <class... Arguments>
std::string Format(const char* format, Arguments... arguments)
{
    // This first call only measures: given a null buffer and size 0, snprintf returns the length
    // the text needs, not counting the terminating zero. A negative result (an encoding error) is
    // taken as length 0.
    const int length = std::snprintf(nullptr, 0, format, arguments...);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // The size is one more than text.size() because snprintf counts its terminating zero, which
    // lands on the string's own terminator.
    std::snprintf(text.data(), text.size() + 1, format, arguments...);
    return text;
}

// The 48 bytes of the brand leaves, up to the first zero byte, without
// the blanks (and control characters) some processors put in front.
std::string BrandString()
{
    // Three leaves of 16 bytes fill 48; the 49th byte stays zero, so the scan below and the
    // returned text end even when the processor uses all 48.
    char bytes[49] = {};
    for (uint32_t part = 0; part < 3; ++part) {
        const CpuRegisters registers = QueryCpuid(0x80000002 + part);
        std::memcpy(bytes + 16 * part, &registers.Eax, 4);
        std::memcpy(bytes + 16 * part + 4, &registers.Ebx, 4);
        std::memcpy(bytes + 16 * part + 8, &registers.Ecx, 4);
        std::memcpy(bytes + 16 * part + 12, &registers.Edx, 4);
    }
    const char* start = bytes;
    // The cast keeps bytes above 127 from comparing as negative numbers and being skipped as
    // blanks.
    while (*start != '\0' && static_cast<unsigned char>(*start) <= 32)
        ++start;
    return start;
}

std::string IdentificationPart(const std::string& identification)
{
    const CpuRegisters leaf1 = QueryCpuid(1);
    const uint32_t type = (leaf1.Eax >> 12) & 0x3;
    uint32_t family = (leaf1.Eax >> 8) & 0xF;
    uint32_t model = (leaf1.Eax >> 4) & 0xF;
    const uint32_t stepping = leaf1.Eax & 0xF;
    const char* format = "%s, type %.1X, family %.1X, model %.1X, stepping %.1X";
    // With Eax 0x00100F42 the family becomes 15 + 1 * 16 = 31, shown as 01F, and the model 4 + 0 *
    // 16, shown as 04. ReadStandardFeatures adds the extended family without the factor 16, so its
    // number differs from this one.
    if (family == 15) {
        // The extended family and model show as the leading digits.
        family = 15 + ((leaf1.Eax >> 20) & 0xFF) * 16;
        model = model + ((leaf1.Eax >> 16) & 0xF) * 16;
        format = "%s, type %.1X, family %.3X, model %.2X, stepping %.1X";
    }
    std::string description = Format(format, identification.c_str(), type, family, model, stepping);

    // The brand leaves may be read only when the highest extended leaf reaches the last of them,
    // 0x80000004. The name table is the fallback, and without a match the bare fields are
    // returned.
    if (QueryCpuid(0x80000000).Eax >= 0x80000004)
        return Format("%s (%s)", BrandString().c_str(), description.c_str());
    const std::string name = CpuModelName(identification, family, model);
    if (!name.empty())
        return Format("%s (%s)", name.c_str(), description.c_str());
    return description;
}

std::string CountsPart(const std::string& identification)
{
    CpuCounts counts;
    if (identification == "AuthenticAMD")
        CountCpusAmd(counts);
    else
        CountCpusGeneric(counts);
    std::string text;
    if (counts.LogicalCount <= 1)
        return text;
    // With 16 logical processors, 2 threads per core and 8 cores per package, the text is ", 16
    // logical CPUs, 8 CPU cores, 1 physical CPUs".
    if (counts.ThreadsPerCore > 1)
        text += Format(", %u logical CPUs", counts.LogicalCount);
    if (counts.CoresPerPackage > 1)
        text += Format(", %u CPU cores", counts.LogicalCount / counts.ThreadsPerCore);
    text += Format(", %u physical CPUs", counts.LogicalCount / (counts.ThreadsPerCore * counts.CoresPerPackage));
    return text;
}

std::string DescriptionWithClockRate(std::string (*formatMegahertz)(double))
{
    const CpuRegisters leaf0 = QueryCpuid(0);
    const std::string identification = CpuIdentificationString(leaf0);
    const double megahertz = MeasureCpuHz() / 1000000;
    // Leaf 1 is queried only when leaf 0 reports that it exists.
    const std::string description = leaf0.Eax >= 1 ? IdentificationPart(identification) : std::string();
    return description + ", " + formatMegahertz(megahertz) + " MHz" + CountsPart(identification);
}

}  // namespace

std::string CpuDescriptionText()
{
    return DescriptionWithClockRate([](double megahertz) { return FormatFixed(megahertz, 1); });
}

std::string CpuDescriptionPlainText()
{
    return DescriptionWithClockRate([](double megahertz) {
        char text[64];
        // to_chars ignores the locale and writes no terminating zero, so the string is built up to
        // result.ptr.
        const auto result = std::to_chars(text, text + sizeof text, megahertz, std::chars_format::fixed, 1);
        return std::string(text, result.ptr);
    });
}
