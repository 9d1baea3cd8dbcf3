// Names of older processors that report no brand string.
#include "sysinfo/SystemInfoUnit.h"

namespace {

// Must equal, character for character, what CpuIdentificationString builds from leaf 0, since the
// lookup compares whole strings.
constexpr const char* Intel = "GenuineIntel";
constexpr const char* Amd = "AuthenticAMD";

// Identification, family and model together form the key. The numbers are decimal and follow
// IdentificationPart's calculation, not the HostCpu fields: for family 15 the extended family
// counts 16 times.
struct ModelName {
    const char* Identification;
    uint32_t Family;
    uint32_t Model;
    const char* Name;
};

// Each key occurs once, so the order of the rows does not affect the result. A new row must keep
// its key unique, because the first match wins. Gaps such as Intel family 4, model 6 are simply
// unknown.
constexpr ModelName ModelNames[] = {
    {Intel, 4, 0, "Intel 486 DX"},
    {Intel, 4, 1, "Intel 486 DX"},
    {Intel, 4, 2, "Intel 486 SX"},
    {Intel, 4, 3, "Intel 486 DX/2"},
    {Intel, 4, 4, "Intel 486 SL"},
    {Intel, 4, 5, "Intel 486 SX/2"},
    {Intel, 4, 7, "Intel 486 DX/2-WB"},
    {Intel, 4, 8, "Intel 486 DX/4"},
    {Intel, 4, 9, "Intel 486 DX/4-WB"},
    {Intel, 5, 0, "Intel Pentium"},
    {Intel, 5, 1, "Intel Pentium"},
    {Intel, 5, 2, "Intel Pentium"},
    {Intel, 5, 4, "Intel Pentium MMX"},
    {Intel, 5, 7, "Intel Mobile Pentium"},
    {Intel, 5, 8, "Intel Mobile Pentium MMX"},
    {Intel, 6, 1, "Intel Pentium Pro"},
    {Intel, 6, 3, "Intel Pentium II [Klamath]"},
    {Intel, 6, 5, "Intel Pentium II [Deschutes]"},
    {Intel, 6, 6, "Intel Celeron [Mendocino]"},
    {Intel, 6, 7, "Intel Pentium III [Katmai]"},
    {Intel, 6, 8, "Intel Pentium III [Coppermine]"},
    {Intel, 6, 9, "Intel Pentium M [Banias]"},
    {Intel, 6, 10, "Intel Pentium III Xeon"},
    {Intel, 6, 11, "Intel Pentium III"},
    {Intel, 6, 13, "Intel Pentium M [Dothan]"},
    {Intel, 15, 0, "Pentium 4 [Willamette]"},
    {Intel, 15, 1, "Pentium 4 [Willamette]"},
    {Intel, 15, 2, "Pentium 4 [Northwood]"},
    {Intel, 15, 3, "Pentium 4 [Prescott]"},
    {Intel, 15, 4, "Pentium 4 [Prescott]"},
    {Amd, 4, 3, "AMD 486 DX/2"},
    {Amd, 4, 7, "AMD 486 DX/2-WB"},
    {Amd, 4, 8, "AMD 486 DX/4"},
    {Amd, 4, 9, "AMD 486 DX/4-WB"},
    {Amd, 4, 14, "AMD Am5x86-WT"},
    {Amd, 4, 15, "AMD Am5x86-WB"},
    {Amd, 5, 0, "AMD K5/SSA5"},
    {Amd, 5, 1, "AMD K5"},
    {Amd, 5, 2, "AMD K5"},
    {Amd, 5, 3, "AMD K5"},
    {Amd, 5, 6, "AMD K6"},
    {Amd, 5, 7, "AMD K6"},
    {Amd, 5, 8, "AMD K6-2"},
    {Amd, 5, 9, "AMD K6-3"},
    {Amd, 5, 13, "AMD K6-2+ / K6-III+"},
    {Amd, 6, 0, "AMD Athlon"},
    {Amd, 6, 1, "AMD Athlon"},
    {Amd, 6, 2, "AMD Athlon"},
    {Amd, 6, 3, "AMD Duron"},
    {Amd, 6, 4, "AMD Athlon [Thunderbird]"},
    {Amd, 6, 6, "AMD Athlon [Palamino]"},
    {Amd, 6, 7, "AMD Duron [Morgan]"},
    {Amd, 6, 8, "AMD Athlon [Thoroughbred]"},
    {Amd, 6, 10, "AMD Athlon [Barton]"},
    {Amd, 15, 4, "AMD Athlon 64"},
    {Amd, 15, 5, "AMD Athlon 64 FX / Opteron"},
};

}  // namespace

// Scans the table from the top for an exact match of all three values: "GenuineIntel", 6, 8 gives
// "Intel Pentium III [Coppermine]". A family 15 processor with extended family 1 arrives here as
// family 31 and matches no row.
std::string CpuModelName(const std::string& identification, uint32_t family, uint32_t model)
{
    for (const ModelName& entry : ModelNames)
        if (identification == entry.Identification && family == entry.Family && model == entry.Model)
            return entry.Name;
    // The empty text tells IdentificationPart to show the identification fields without a name.
    return {};
}
