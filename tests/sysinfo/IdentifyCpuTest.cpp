/*
 * Checks how IdentifyCpu turns CPUID answers into vendor, signature, features and cache sizes. The
 * tests build small recordings, pass them to IdentifyRecorded and compare the identity it returns.
 * The highest standard and extended leaves given in a recording decide which decoding steps run,
 * so those numbers matter as much as the register values.
 */
#include "RecordedCpu.h"

#include <gtest/gtest.h>

namespace {

// The SEP bit in leaf 1's Edx.
constexpr uint32_t Sep = 1u << 11;

// Takes Edx before Ecx, the reverse of Leaf, because most callers set only Edx. The highest
// standard leaf is 1, so cache descriptors from leaf 2 stay out of these tests.
CpuidRecording Processor(const std::string& vendor, uint32_t signature, uint32_t edx = 0, uint32_t ecx = 0)
{
    return {{VendorLeaf(vendor, 1), Leaf(1, signature, 0, ecx, edx)}};
}

TEST(IdentifyCpu, FindsEveryVendorByItsTwelveCharacters)
{
    // The index into CpuVendorIds is also the expected vendor value. Entry 0 is left out, as it is
    // not a vendor to be found.
    for (int vendor = 1; vendor < CpuVendorCount; ++vendor) {
        SCOPED_TRACE(CpuVendorIds[vendor]);
        EXPECT_EQ(IdentifyRecorded(Processor(CpuVendorIds[vendor], 0x633)).Vendor, vendor);
    }
}

TEST(IdentifyCpu, UnknownVendorStillReadsSignatureAndFeatures)
{
    // The made-up name still has twelve characters, and bit 23 of Edx is MMX. An unknown name must
    // not stop the later steps.
    const CpuIdentity cpu = IdentifyRecorded(Processor("SomeNewChip!", 0x6F6, 1u << 23));
    EXPECT_EQ(cpu.Vendor, VendorUnknown);
    EXPECT_EQ(cpu.Signature, 0x6F6u);
    EXPECT_TRUE(cpu.Features.Has(FeatMMX));
    // A vendor string without its final blank is another vendor's.
    EXPECT_EQ(IdentifyRecorded(Processor("UMC UMC UMC\0", 0x633)).Vendor, VendorUnknown);
}

TEST(IdentifyCpu, SepIsDroppedOnlyForEarlyIntelSignatures)
{
    struct Case {
        const char* Vendor;
        uint32_t Signature;
        bool Sep;
    };
    // The limit lies between 0x632 and 0x633, for Intel only. 0x1632 keeps the feature because its
    // type field makes it larger, while 0xF000C632 loses it, since without the ignored bits it is
    // 0x632 again.
    const Case cases[] = {
        {"GenuineIntel", 0x00000632, false},
        {"GenuineIntel", 0x00000633, true},
        {"AuthenticAMD", 0x00000632, true},
        {"GenuineIntel", 0x00001632, true},   // the type field counts
        {"GenuineIntel", 0xF000C632, false},  // bits 14, 15 and 28 to 31 do not
        {"GenuineIntel", 0x00000F12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Vendor << " " << std::hex << c.Signature);
        EXPECT_EQ(IdentifyRecorded(Processor(c.Vendor, c.Signature, Sep)).Features.Has(FeatSEP), c.Sep);
    }
}

TEST(IdentifyCpu, ExtendedFamilyAndModelCountOnlyForFamily15)
{
    struct Case {
        uint32_t Signature;
        uint8_t Family;
        uint8_t Model;
        uint8_t BaseModel;
    };
    // For family 15 the extended family is added and the extended model goes in front: 0x00A00F11
    // gives 15 + 10 = 25, and 0x00020F30 gives 0x23. BaseModel keeps the plain four-bit field in
    // every row.
    const Case cases[] = {
        {0x00020F30, 15, 0x23, 3},  // extended model 2, model field 3
        {0x00100F40, 16, 4, 4},     // extended family 1
        {0x000006F0, 6, 15, 15},
        {0x00010670, 6, 7, 7},      // extended model ignored outside family 15
        {0x0FF00F00, 14, 0, 0},     // 15 + 255 wraps within eight bits
        {0x00A00F11, 25, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Signature);
        const CpuIdentity cpu = IdentifyRecorded(Processor("GenuineIntel", c.Signature));
        EXPECT_EQ(cpu.Signature, c.Signature);
        EXPECT_EQ(cpu.Family, c.Family);
        EXPECT_EQ(cpu.Model, c.Model);
        EXPECT_EQ(cpu.BaseModel, c.BaseModel);
    }
}

TEST(IdentifyCpu, MapsEveryFeatureBit)
{
    struct Case {
        uint32_t Leaf;
        uint32_t Edx;
        uint32_t Ecx;
        CpuFeature Feature;
    };
    // Each row sets a single register bit. The vendor is Intel throughout because MONITOR is
    // accepted from no other vendor in these tests.
    const Case cases[] = {
        {1, 1u << 0, 0, FeatFPU},          {1, 1u << 4, 0, FeatTSC},     {1, 1u << 8, 0, FeatCX8},
        {1, 1u << 11, 0, FeatSEP},         {1, 1u << 15, 0, FeatCMOV},   {1, 1u << 23, 0, FeatMMX},
        {1, 1u << 24, 0, FeatFXSR},        {1, 1u << 25, 0, FeatSSE},    {1, 1u << 26, 0, FeatSSE2},
        {1, 0, 1u << 0, FeatSSE3},         {1, 0, 1u << 3, FeatMONITOR}, {1, 0, 1u << 13, FeatCX16},
        {0x80000001, 1u << 29, 0, FeatX64}, {0x80000001, 1u << 22, 0, FeatMMXExt},
        {0x80000001, 1u << 30, 0, Feat3DNowExt}, {0x80000001, 1u << 31, 0, Feat3DNow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Feature));
        CpuidRecording recording{{VendorLeaf("GenuineIntel", 1), Leaf(0x80000000, 0x80000001)}};
        // Signature 0x633 is the lowest one here that keeps SEP; a smaller one would make the SEP
        // row fail.
        recording.Records.push_back(Leaf(c.Leaf, c.Leaf == 1 ? 0x633u : 0u, 0, c.Ecx, c.Edx));
        const CpuIdentity cpu = IdentifyRecorded(recording);
        // Comparing the whole set also shows that no other feature was switched on. The enum value
        // is the bit's position, not a mask.
        EXPECT_EQ(cpu.Features.Bits, 1u << c.Feature);
    }
}

TEST(IdentifyCpu, MonitorOnlyForIntelAndExtendedFeaturesForAnyVendor)
{
    CpuidRecording amd{{VendorLeaf("AuthenticAMD", 1), Leaf(1, 0x633, 0, 1u << 3, 0),
                        Leaf(0x80000000, 0x80000001), Leaf(0x80000001, 0, 0, 0, 0xE0400000)}};
    // 0xE0400000 sets bits 22, 29, 30 and 31, the four extended features, which fill bits 12 to 15
    // of the set and so give 0xF000. Ecx bit 3 would add MONITOR on an Intel processor.
    const CpuIdentity cpu = IdentifyRecorded(amd);
    EXPECT_FALSE(cpu.Features.Has(FeatMONITOR));
    EXPECT_EQ(cpu.Features.Bits, 0xF000);
}

TEST(IdentifyCpu, HighestLeavesDecideWhichStepsRun)
{
    // Highest standard leaf 0: only the vendor, although leaf 1 would answer.
    CpuIdentity cpu = IdentifyRecorded({{VendorLeaf("GenuineIntel", 0), Leaf(1, 0x633, 0, 0, 1)}});
    EXPECT_EQ(cpu.Vendor, VendorIntel);
    EXPECT_EQ(cpu.Signature, 0u);
    EXPECT_EQ(cpu.Features.Bits, 0);

    // Extended leaf 0x80000005 alone gives no extended cache sizes.
    cpu = IdentifyRecorded({{VendorLeaf("AuthenticAMD", 1), Leaf(1, 0x6A0), Leaf(0x80000000, 0x80000005),
                             Leaf(0x80000005, 0, 0, 64u << 24, 64u << 24), Leaf(0x80000006, 0, 0, 256u << 16)}});
    // Both cache leaves hold nonzero sizes, so zeros prove that neither was used. Even the
    // first-level sizes in 0x80000005 wait for a highest leaf of 0x80000006.
    EXPECT_EQ(cpu.L1CodeCache, 0);
    EXPECT_EQ(cpu.L2Cache, 0);
}

// Expected sizes are in kilobytes, and 0 means that no descriptor set that level.
struct DescriptorCase {
    const char* Vendor;
    CpuidRecord Leaf2;
    uint16_t L1Code, L1Data, L2, L3;
};

TEST(IdentifyCpu, DecodesCacheDescriptorsInRegisterOrder)
{
    // The low byte of Eax is the pass count and the other bytes are read upwards from there. In
    // the first row 0x22 sets the third level to 512, 0x40 changes nothing as no second level is
    // known, and 0x43 sets that to 512. Swapping the last two makes 0x40 clear the third level, so
    // order matters. Values 0x70 and 0x80 also depend on the vendor.
    const DescriptorCase cases[] = {
        // 0x40 with no second level yet leaves the third; 0x43 then sets 512.
        {"GenuineIntel", Leaf(2, 0x00002201, 0x00004340), 0, 0, 512, 512},
        // 0x43 first: the 0x40 after it clears the third level.
        {"GenuineIntel", Leaf(2, 0x00002201, 0x00004043), 0, 0, 512, 0},
        {"GenuineIntel", Leaf(2, 0x00007001), 12, 0, 0, 0},
        {"CyrixInstead", Leaf(2, 0x00007001), 0, 0, 0, 0},
        {"CyrixInstead", Leaf(2, 0x00008001), 8, 8, 0, 0},
        {"GenuineIntel", Leaf(2, 0x00008001), 0, 0, 0, 0},
        // Eax bytes 1 to 3, then Ebx, Ecx, Edx, each from the low byte; the
        // valid bit is not looked at and unknown values are skipped.
        {"GenuineIntel", Leaf(2, 0x2C300601, 0x800000FF, 0x00000044, 0x29000087), 32, 32, 1024, 4096},
        {"GenuineIntel", Leaf(2, 0x00304100), 0, 0, 0, 0},  // no passes
        // Six passes; the count byte itself reads like descriptor 0x06.
        {"GenuineIntel", Leaf(2, 0x00000006), 0, 0, 0, 0},
    };
    for (const DescriptorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Vendor << " " << std::hex << c.Leaf2.Registers.Eax << " "
                                        << c.Leaf2.Registers.Ebx);
        const CpuIdentity cpu = IdentifyRecorded({{VendorLeaf(c.Vendor, 2), c.Leaf2}});
        EXPECT_EQ(cpu.L1CodeCache, c.L1Code);
        EXPECT_EQ(cpu.L1DataCache, c.L1Data);
        EXPECT_EQ(cpu.L2Cache, c.L2);
        EXPECT_EQ(cpu.L3Cache, c.L3);
    }
}

TEST(IdentifyCpu, RunsAsManyDescriptorPassesAsTheFirstCountSays)
{
    // Three different answers of leaf 2; a count of 2 reads the first two.
    const CpuIdentity cpu = IdentifyRecorded({{VendorLeaf("GenuineIntel", 2), Leaf(2, 0x00004102),
                                               Leaf(2, 0x00002205), Leaf(2, 0x00000A01)}});
    // The first answer brings 0x41 for 128 and the second 0x22 for 512. The 5 in the second
    // answer's count byte does not extend the run, and the third answer would have set the
    // first-level data size checked below.
    EXPECT_EQ(cpu.L2Cache, 128);
    EXPECT_EQ(cpu.L3Cache, 512);
    EXPECT_EQ(cpu.L1DataCache, 0);
}

TEST(IdentifyCpu, ReadsExtendedCacheSizesByVendor)
{
    struct Case {
        const char* Vendor;
        uint32_t Signature;
        uint16_t L1Code, L1Data, L2;
    };
    // The second-level size is the upper half of Ecx, so 0x12340000 gives 0x1234. Signature 0x630
    // ignores it in favour of a fixed 64, and Centaur 6/7 uses the top byte alone, giving 0x12.
    const Case cases[] = {
        {"AuthenticAMD", 0x00000630, 64, 32, 64},    // early Duron: 64 whatever Ecx says
        {"AuthenticAMD", 0x00000631, 64, 32, 0x0100},
        {"CentaurHauls", 0x00000670, 64, 32, 0x12},  // family 6 model 7: the top byte
        {"CentaurHauls", 0x00000690, 64, 32, 0x1234},
        {"GenuineIntel", 0x000006F0, 0, 0, 0x1234},  // Intel L1 sizes are not taken from here
        {"CyrixInstead", 0x00000600, 0, 0, 0x1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Vendor << " " << std::hex << c.Signature);
        const uint32_t l2Ecx = c.Signature == 0x631 ? 0x01000000 : 0x12340000;
        // In leaf 0x80000005 the top byte of Ecx is the data size, 32, and that of Edx the code
        // size, 64. Different values would expose a swap.
        const CpuIdentity cpu = IdentifyRecorded(
            {{VendorLeaf(c.Vendor, 1), Leaf(1, c.Signature), Leaf(0x80000000, 0x80000006),
              Leaf(0x80000005, 0, 0, 32u << 24, 64u << 24), Leaf(0x80000006, 0, 0, l2Ecx)}});
        EXPECT_EQ(cpu.L1CodeCache, c.L1Code);
        EXPECT_EQ(cpu.L1DataCache, c.L1Data);
        EXPECT_EQ(cpu.L2Cache, c.L2);
    }
}

TEST(IdentifyCpu, StartsAgainFromNothing)
{
    // Leftovers are planted that this recording cannot produce: it has no descriptor or extended
    // leaves and no feature bits. Nonzero values afterwards could only come from the earlier
    // state.
    HostCpu.L3Cache = 4096;
    HostCpu.Features.Include(Feat3DNow);
    const CpuIdentity cpu = IdentifyRecorded({{VendorLeaf("GenuineIntel", 1), Leaf(1, 0x633)}});
    EXPECT_EQ(cpu.L3Cache, 0);
    EXPECT_EQ(cpu.Features.Bits, 0);
}

}  // namespace
