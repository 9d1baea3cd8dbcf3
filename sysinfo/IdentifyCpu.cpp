// The identification sequence and the module start-up that runs it.
#include "sysinfo/TarvenixCPUID.h"

CpuIdentity HostCpu;
CpuTarget HostTarget = TargetRTLReplacement;

void IdentifyCpu()
{
    HostCpu = CpuIdentity{};
    try {
        if (!CpuidSupported()) {
            if (FpuPresent())
                HostCpu.Features.Include(FeatFPU);
            return;
        }
        const uint32_t highestStandardLeaf = QueryCpuid(0).Eax;
        DetectVendor();
        if (highestStandardLeaf >= 1)
            ReadStandardFeatures();
        if (highestStandardLeaf >= 2)
            DecodeCacheDescriptors();
        const uint32_t highestExtendedLeaf = QueryCpuid(0x80000000).Eax;
        if (highestExtendedLeaf >= 0x80000001)
            ReadExtendedFeatures();
        if (HostCpu.Features.Has(FeatSSE))
            ConfirmSseUsable();
        // Both extended cache leaves are read together, so 0x80000005
        // alone gives no extended sizes.
        if (highestExtendedLeaf >= 0x80000006)
            ReadExtendedCacheSizes();
    } catch (...) {
        // Start-up goes on with what was found before the failing step.
    }
}

namespace {
int StartupCount = 0;
}

TarvenixCpuidStartup::TarvenixCpuidStartup()
{
    if (StartupCount++ != 0)
        return;
    IdentifyCpu();
    ClassifyTarget();
}
