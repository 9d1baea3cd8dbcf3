/*
 * Builds a short processor label from HostCpu, which identification must have filled: the vendor's
 * name, then the present features in table order, such as "Intel MMX SSE".
 */
#include "sysinfo/SystemInfoUnit.h"

#include "sysinfo/TarvenixCPUID.h"

namespace {

struct ShownFeature {
    CpuFeature Feature;
    const char* Name;
};

// Only the features that decide between the candidates' code paths.
constexpr ShownFeature ShownFeatures[] = {
    {FeatMMX, " MMX"},
    {FeatSSE, " SSE"},
    {FeatSSE2, " SSE2"},
    {FeatSSE3, " SSE3"},
};

}  // namespace

std::string VendorFeaturesText()
{
    // A value outside the name table falls back to "Unknown".
    const int vendor = HostCpu.Vendor < CpuVendorCount ? HostCpu.Vendor : VendorUnknown;
    std::string text = CpuVendorNames[vendor];
    for (const ShownFeature& shown : ShownFeatures)
        if (HostCpu.Features.Has(shown.Feature))
            text += shown.Name;
    return text;
}
