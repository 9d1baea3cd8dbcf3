// The processor's target class: a feature class, overridden for the
// processor generations that have a class of their own.
#include "sysinfo/TarvenixCPUID.h"

namespace {

constexpr uint16_t FpuCmovMmx = (1u << FeatFPU) | (1u << FeatCMOV) | (1u << FeatMMX);
constexpr uint16_t FpuCmov = (1u << FeatFPU) | (1u << FeatCMOV);

CpuTarget FeatureClass(const CpuFeatureSet& features)
{
    if (features.Has(FeatSSE2))
        return TargetBlendedSSE2;
    if (features.Has(FeatSSE))
        return TargetBlendedSSE;
    if (features.HasAll(FpuCmovMmx))
        return TargetBlendedMMX;
    if (features.HasAll(FpuCmov))
        return TargetBlendedIA32;
    return TargetRTLReplacement;
}

// The named generation, or the feature class where none applies. AMD is told
// apart by the model field alone, Intel by the effective model.
CpuTarget GenerationClass(const CpuIdentity& cpu, CpuTarget featureClass)
{
    if (cpu.Vendor == VendorAMD && cpu.Family == 15)
        return (cpu.BaseModel == 11 || cpu.BaseModel == 3) && cpu.Features.Has(FeatSSE3) ? TargetAMD64X2
                                                                                          : TargetAMD64;
    if (cpu.Vendor == VendorIntel && cpu.Family == 6) {
        if (cpu.Model == 13)
            return TargetDothan;
        if (cpu.Model == 14)
            return TargetYonah;
    }
    if (cpu.Vendor == VendorIntel && cpu.Family == 15) {
        if (cpu.Model <= 2)
            return TargetNorthwood;
        if (cpu.Model == 6)
            return TargetPresler;
    }
    return featureClass;
}

}  // namespace

void ClassifyTarget()
{
    HostTarget = GenerationClass(HostCpu, FeatureClass(HostCpu.Features));
}
