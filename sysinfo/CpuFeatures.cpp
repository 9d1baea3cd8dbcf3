// Vendor, signature and the feature set.
#include "sysinfo/TarvenixCPUID.h"

#include <string>

namespace {

// One row ties a feature to a bit of one register; the member pointer lets a single table mix Ecx
// and Edx bits of the same query.
struct FeatureBit {
    CpuFeature Feature;
    uint32_t CpuRegisters::*Register;
    unsigned Bit;
};

// Leaf 1: bits 0 to 11 of the feature set.
constexpr FeatureBit StandardFeatureBits[] = {
    {FeatFPU, &CpuRegisters::Edx, 0},      {FeatTSC, &CpuRegisters::Edx, 4},
    {FeatCX8, &CpuRegisters::Edx, 8},      {FeatSEP, &CpuRegisters::Edx, 11},
    {FeatCMOV, &CpuRegisters::Edx, 15},    {FeatMMX, &CpuRegisters::Edx, 23},
    {FeatFXSR, &CpuRegisters::Edx, 24},    {FeatSSE, &CpuRegisters::Edx, 25},
    {FeatSSE2, &CpuRegisters::Edx, 26},    {FeatSSE3, &CpuRegisters::Ecx, 0},
    {FeatMONITOR, &CpuRegisters::Ecx, 3},  {FeatCX16, &CpuRegisters::Ecx, 13},
};

// Leaf 0x80000001, whatever the vendor: bits 12 to 15.
constexpr FeatureBit ExtendedFeatureBits[] = {
    {FeatX64, &CpuRegisters::Edx, 29},
    {FeatMMXExt, &CpuRegisters::Edx, 22},
    {Feat3DNowExt, &CpuRegisters::Edx, 30},
    {Feat3DNow, &CpuRegisters::Edx, 31},
};

// Only adds features and clears none, so the standard and extended tables accumulate in HostCpu,
// which IdentifyCpu resets beforehand.
template <size_t Count>
void IncludeFeatures(const FeatureBit (&bits)[Count], const CpuRegisters& registers)
{
    for (const FeatureBit& bit : bits)
        if ((registers.*bit.Register >> bit.Bit) & 1u)
            HostCpu.Features.Include(bit.Feature);
}

// Early Intel processors report SEP without supporting it; the type field
// counts in the comparison, the reserved and extended-family bits do not.
constexpr uint32_t SepSignatureMask = 0x0FFF3FFF;
// Reads as family 6, model 3, stepping 3. A signature of 0x619 lies below it and loses SEP, while
// 0x633 itself keeps it.
constexpr uint32_t FirstIntelSignatureWithSep = 0x633;

}  // namespace

// Must run before ReadStandardFeatures, whose MONITOR and SEP rules depend on the vendor. An
// identification that matches no entry leaves VendorUnknown.
void DetectVendor()
{
    const std::string id = CpuIdentificationString(QueryCpuid(0));
    HostCpu.Vendor = VendorUnknown;
    for (int vendor = CpuVendorCount - 1; vendor >= 0; --vendor) {
        if (id == CpuVendorIds[vendor]) {
            HostCpu.Vendor = static_cast<CpuVendor>(vendor);
            return;
        }
    }
}

void ReadStandardFeatures()
{
    const CpuRegisters leaf1 = QueryCpuid(1);
    HostCpu.Signature = leaf1.Eax;
    HostCpu.Family = static_cast<uint8_t>((leaf1.Eax >> 8) & 0xF);
    HostCpu.BaseModel = static_cast<uint8_t>((leaf1.Eax >> 4) & 0xF);
    HostCpu.Model = HostCpu.BaseModel;
    // The extended fields count only for family 15: Eax 0x00020F32 gives family 15 and model 3 + 2
    // * 16 = 35, while BaseModel stays 3.
    if (HostCpu.Family == 15) {
        HostCpu.Family = static_cast<uint8_t>(HostCpu.Family + ((leaf1.Eax >> 20) & 0xFF));
        HostCpu.Model = static_cast<uint8_t>(HostCpu.Model + ((leaf1.Eax >> 16) & 0xF) * 16);
    }

    CpuRegisters considered = leaf1;
    if (HostCpu.Vendor != VendorIntel)
        considered.Ecx &= ~(1u << 3);  // MONITOR is taken from Intel processors only
    IncludeFeatures(StandardFeatureBits, considered);
    // This has to follow IncludeFeatures, which would otherwise set SEP again from the reported
    // bit.
    if (HostCpu.Vendor == VendorIntel && (HostCpu.Signature & SepSignatureMask) < FirstIntelSignatureWithSep)
        HostCpu.Features.Exclude(FeatSEP);
}

// The caller first checks that the highest extended leaf reaches 0x80000001.
void ReadExtendedFeatures()
{
    IncludeFeatures(ExtendedFeatureBits, QueryCpuid(0x80000001));
}
