// The window title, the machine tag and the results-file names.
#include "app/MainUnit.h"
#include "app/MainUnitTitle.h"
#include "sysinfo/SystemInfoUnit.h"
#include "tests/support/RecordingView.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowTitleTest, ExtendsTheDesignedCaptionByTheBuildAndTheProcessorClass)
{
    // Fixed arguments make the result independent of the machine. The caption is followed by three
    // blanks, the compiler with its settings in one pair of parentheses, then the processor class
    // and its features in a second pair.
    EXPECT_EQ(ComposeWindowTitle(DesignedCaption, "GCC-12.2.0", "A- S- O+", "Yonah", "Intel MMX SSE SSE2 SSE3"),
              "StrLComp Benchmark & Validation Tool for Tarvenix Version 0.2.0   (GCC-12.2.0 with A- S- O+) "
              "(Yonah : Intel MMX SSE SSE2 SSE3)");
}

TEST(MachineTagTest, GenericClassesAddVendorFamilyAndModelNamedClassesStandAlone)
{
    // Blended and RTL replacement targets get a suffix: Intel, family 15, model 4 becomes
    // "_Intel_F15_M4". For Dothan and AMD 64 X2 the vendor, family and model are filled in too,
    // yet must leave no trace in the tag.
    const struct {
        CpuTarget Target;
        CpuVendor Vendor;
        // Both are bytes, which a stream would print as characters. The row with 255 expects
        // "F255_M255", so they have to come out as decimal numbers up to the top of their range.
        uint8_t Family, Model;
        const char* Tag;
    } cases[] = {
        {TargetBlendedSSE2, VendorIntel, 15, 4, "Blended_SSE2_Intel_F15_M4"},
        {TargetRTLReplacement, VendorCentaur, 6, 10, "RTLReplacement_Centaur (VIA)_F6_M10"},
        {TargetBlendedIA32, VendorUnknown, 0, 0, "Blended_IA32_Unknown_F0_M0"},
        {TargetBlendedSSE2, VendorAMD, 255, 255, "Blended_SSE2_AMD_F255_M255"},
        {TargetDothan, VendorIntel, 6, 13, "Dothan"},
        {TargetAMD64X2, VendorAMD, 15, 43, "AMD_64X2"},
    };
    for (const auto& c : cases) {
        // A fresh identity for each row, so no value carries over from the row before.
        CpuIdentity cpu;
        cpu.Vendor = c.Vendor;
        cpu.Family = c.Family;
        cpu.Model = c.Model;
        EXPECT_EQ(ComposeMachineTag(c.Target, cpu), c.Tag);
    }
}

TEST(ResultsFileNamesTest, CarryVersionAndTagAsTheyAre)
{
    const ResultsFileNames names = ComposeResultsFileNames("0.2.0", "Yonah");
    EXPECT_EQ(names.Validation, "StrLComp_0.2.0_Validation_Yonah.txt");
    EXPECT_EQ(names.Benchmark, "StrLComp_0.2.0_Benchmark_Yonah.txt");
    EXPECT_EQ(names.Results, "StrLComp_0.2.0_Results_Yonah.txt");

    // The blank and the parentheses of the vendor name must pass into the file name unchanged, and
    // version 0.0.0 is written like any other.
    const ResultsFileNames unversioned = ComposeResultsFileNames("0.0.0", "Blended_SSE_Centaur (VIA)_F6_M9");
    EXPECT_EQ(unversioned.Validation, "StrLComp_0.0.0_Validation_Blended_SSE_Centaur (VIA)_F6_M9.txt");
}

TEST(WindowTitleTest, StartUpComposesTitleAndNamesFromThisMachine)
{
    TMainForm form;
    RecordingView view;
    // The view is bound before FormCreate so that an error during start-up is recorded and the
    // last check can see it.
    view.Bind(form);
    form.FormCreate(&form);

    // The expected title is built from the same functions that describe this machine, so the test
    // holds on any processor and compiler. It checks that start-up passes the right parts in the
    // right order.
    EXPECT_EQ(form.Caption(), ComposeWindowTitle(DesignedCaption, CompilerNameText(), CompilerSettingsText(),
                                                 CpuTargetNames[HostTarget], VendorFeaturesText()));
    // One tag serves all three names; they differ only in the word between version and tag.
    const std::string tag = ComposeMachineTag(HostTarget, HostCpu);
    EXPECT_EQ(form.BenchmarkFileName, "StrLComp_" + ProgramVersionText() + "_Benchmark_" + tag + ".txt");
    EXPECT_EQ(form.ValidationFileName, "StrLComp_" + ProgramVersionText() + "_Validation_" + tag + ".txt");
    EXPECT_EQ(form.ResultsFileName, "StrLComp_" + ProgramVersionText() + "_Results_" + tag + ".txt");
    EXPECT_TRUE(view.Errors.empty());
}

}  // namespace
