/*
 * Checks how vendor, family, model and features select a CPU target. The table test fills the
 * global HostCpu by hand, runs ClassifyTarget and reads the global HostTarget, then puts the
 * earlier identity back. The second test starts one step sooner, letting IdentifyCpu fill HostCpu
 * from recorded registers.
 */
#include "RecordedCpu.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

CpuFeatureSet Features(std::initializer_list<CpuFeature> features)
{
    CpuFeatureSet set;
    for (CpuFeature feature : features)
        set.Include(feature);
    return set;
}

// Model includes the extended model bits while BaseModel is the four-bit field alone, so 0x2B goes
// with 11. Rows need both because vendors are judged differently.
struct Case {
    const char* What;
    CpuVendor Vendor;
    uint8_t Family;
    uint8_t Model;
    uint8_t BaseModel;
    CpuFeatureSet Features;
    CpuTarget Expected;
};

TEST(ClassifyTarget, ChoosesTheFeatureClassOrTheNamedGeneration)
{
    const CpuFeatureSet none;
    const CpuFeatureSet sse2 = Features({FeatFPU, FeatCMOV, FeatMMX, FeatSSE, FeatSSE2});
    const CpuFeatureSet sse3 = Features({FeatFPU, FeatCMOV, FeatMMX, FeatSSE, FeatSSE2, FeatSSE3});
    // Neighbouring rows pin down precedence. Intel 6/13 is Dothan even with no features, so a
    // named model beats the feature class. Intel model 0x22 does not become Northwood although its
    // base model is 2, whereas AMD 0x2B is treated like base model 11 and becomes X2 once SSE3 is
    // present.
    const Case cases[] = {
        {"no features", VendorUnknown, 0, 0, 0, none, TargetRTLReplacement},
        {"fpu alone, as without cpuid", VendorUnknown, 0, 0, 0, Features({FeatFPU}), TargetRTLReplacement},
        {"fpu and mmx without cmov", VendorIntel, 5, 4, 4, Features({FeatFPU, FeatMMX}), TargetRTLReplacement},
        {"fpu and cmov", VendorIntel, 6, 1, 1, Features({FeatFPU, FeatCMOV}), TargetBlendedIA32},
        {"fpu cmov mmx", VendorIntel, 6, 3, 3, Features({FeatFPU, FeatCMOV, FeatMMX}), TargetBlendedMMX},
        {"sse alone", VendorCentaur, 6, 9, 9, Features({FeatSSE}), TargetBlendedSSE},
        {"sse2 alone", VendorCyrix, 6, 9, 9, Features({FeatSSE2}), TargetBlendedSSE2},
        {"amd family 6 with sse", VendorAMD, 6, 8, 8, Features({FeatFPU, FeatCMOV, FeatMMX, FeatSSE}),
         TargetBlendedSSE},
        {"intel 6/13", VendorIntel, 6, 13, 13, none, TargetDothan},
        {"intel 6/14 whatever its features", VendorIntel, 6, 14, 14, none, TargetYonah},
        {"intel 6/15", VendorIntel, 6, 15, 15, sse3, TargetBlendedSSE2},
        {"intel 6/12", VendorIntel, 6, 12, 12, sse2, TargetBlendedSSE2},
        {"intel 15/0", VendorIntel, 15, 0, 0, sse2, TargetNorthwood},
        {"intel 15/2 without features", VendorIntel, 15, 2, 2, none, TargetNorthwood},
        {"intel 15/3", VendorIntel, 15, 3, 3, sse3, TargetBlendedSSE2},
        {"intel 15/4", VendorIntel, 15, 4, 4, sse3, TargetBlendedSSE2},
        {"intel 15/5", VendorIntel, 15, 5, 5, sse3, TargetBlendedSSE2},
        {"intel 15/6", VendorIntel, 15, 6, 6, sse3, TargetPresler},
        {"intel 15/7", VendorIntel, 15, 7, 7, sse3, TargetBlendedSSE2},
        {"intel 15 model 0x22 by its extended model", VendorIntel, 15, 0x22, 2, sse3, TargetBlendedSSE2},
        {"amd 15/3 with sse3", VendorAMD, 15, 3, 3, sse3, TargetAMD64X2},
        {"amd 15/3 without sse3", VendorAMD, 15, 3, 3, sse2, TargetAMD64},
        {"amd 15/11 extended model 2 with sse3", VendorAMD, 15, 0x2B, 11, sse3, TargetAMD64X2},
        {"amd 15/4 with sse3", VendorAMD, 15, 4, 4, sse3, TargetAMD64},
        {"amd 15 without features", VendorAMD, 15, 5, 5, none, TargetAMD64},
        {"amd family 16", VendorAMD, 16, 2, 2, sse3, TargetBlendedSSE2},
        {"centaur 6/13 by features", VendorCentaur, 6, 13, 13, Features({FeatFPU, FeatCMOV}),
         TargetBlendedIA32},
        {"transmeta 15/2 by features", VendorTransmeta, 15, 2, 2, none, TargetRTLReplacement},
    };
    // HostCpu is shared by the whole test process, so the identity found earlier must survive the
    // rows.
    const CpuIdentity saved = HostCpu;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Clears fields the rows do not set, such as the signature and cache sizes, so nothing
        // carries over between rows.
        HostCpu = CpuIdentity{};
        HostCpu.Vendor = c.Vendor;
        HostCpu.Family = c.Family;
        HostCpu.Model = c.Model;
        HostCpu.BaseModel = c.BaseModel;
        HostCpu.Features = c.Features;
        ClassifyTarget();
        EXPECT_EQ(HostTarget, c.Expected) << CpuTargetNames[HostTarget];
    }
    HostCpu = saved;
    // HostTarget is derived from HostCpu; restoring the identity alone would leave the last row's
    // target in place.
    ClassifyTarget();
}

TEST(ClassifyTarget, ClassifiesARecordedProcessorFromItsRegisters)
{
    // A Pentium M (Dothan): family 6, model 13, with SSE2.
    ReplayedCpu replay({{VendorLeaf("GenuineIntel", 2), Leaf(1, 0x000006D8, 0, 0, 0xAFE9FBFF)}});
    // Must come before ClassifyTarget, which works from the HostCpu filled here. Signature 0x6D8
    // splits into family 6, model 13 and stepping 8.
    IdentifyCpu();
    ClassifyTarget();
    EXPECT_EQ(HostTarget, TargetDothan);
    EXPECT_STREQ(CpuTargetNames[HostTarget], "Dothan");
}

}  // namespace
