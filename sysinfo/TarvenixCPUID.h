#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Processor identification and the processor's target class.
//
// The processor is identified once per process, during start-up, into
// HostCpu and classified into HostTarget; both are only read afterwards.
// QueryCpuid is the one place that executes the identification instruction;
// every decoding step below works on the registers it returns, so a
// recording of another machine (see "Replaying another machine") drives the
// whole identification as if it ran there.

// --- one identification query ---

struct CpuRegisters {
    uint32_t Eax = 0;
    uint32_t Ebx = 0;
    uint32_t Ecx = 0;
    uint32_t Edx = 0;
};

// The identification query for `leaf` with the sub-leaf input 0.
CpuRegisters QueryCpuid(uint32_t leaf);

// --- replaying another machine ---
//
// A recording takes the place of the processor for QueryCpuid: each query
// answers from the records of its leaf, the first query of a leaf from its
// first record, the next from the second and so on, the last record
// repeating (leaf 2 may answer differently on each pass). A leaf without
// records answers all zeros. The recording may also name the processor count
// of the recorded system, which the processor-count texts then use.
//
// Tests use it to run the decoding as on other processors; a user who has
// another machine's register dump reproduces its identification the same way:
//     ReplayCpuid({{{0, {1, 0x756E6547, 0x6C65746E, 0x49656E69}}, {1, {0x6F6, ...}}}, 2});
//     IdentifyCpu(); ClassifyTarget();
// Worker threads (the sibling test) query through the same recording.
struct CpuidRecord {
    uint32_t Leaf = 0;
    CpuRegisters Registers;
};

struct CpuidRecording {
    std::vector<CpuidRecord> Records;
    // Logical processors the recorded system reported; 0 keeps this machine's.
    uint32_t LogicalProcessors = 0;
};

void ReplayCpuid(const CpuidRecording& recording);
// Back to the real processor.
void StopCpuidReplay();
// True while a recording stands in for the processor.
bool CpuidReplayed();

// The logical processors the operating system reports online (or the
// recording's count while one with a count is replayed).
uint32_t LogicalProcessorCount();

// --- vendors ---

enum CpuVendor : uint8_t {
    VendorUnknown,
    VendorAMD,
    VendorCentaur,
    VendorCyrix,
    VendorIntel,
    VendorTransmeta,
    VendorNexGen,
    VendorRise,
    VendorUMC,
    VendorNSC,
    VendorSiS,
};
inline constexpr int CpuVendorCount = 11;

// The twelve characters the processor reports for each vendor; the entry of
// VendorUnknown is empty and so never matches.
inline constexpr std::array<const char*, CpuVendorCount> CpuVendorIds = {
    "",             "AuthenticAMD", "CentaurHauls", "CyrixInstead", "GenuineIntel", "GenuineTMx86",
    "NexGenDriven", "RiseRiseRise", "UMC UMC UMC ", "Geode by NSC", "SiS SiS SiS ",
};

inline constexpr std::array<const char*, CpuVendorCount> CpuVendorNames = {
    "Unknown", "AMD",  "Centaur (VIA)", "Cyrix", "Intel",
    "Transmeta", "NexGen", "Rise", "UMC", "National Semiconductor", "SiS",
};

// The twelve-character identification string of leaf 0: the bytes of Ebx,
// Edx and Ecx, each from its least significant byte.
std::string CpuIdentificationString(const CpuRegisters& leaf0);

// --- features ---

enum CpuFeature : uint8_t {
    FeatFPU,
    FeatTSC,
    FeatCX8,
    FeatSEP,
    FeatCMOV,
    FeatMMX,
    FeatFXSR,
    FeatSSE,
    FeatSSE2,
    FeatSSE3,
    FeatMONITOR,
    FeatCX16,
    FeatX64,
    FeatMMXExt,
    Feat3DNowExt,
    Feat3DNow,
};

// Sixteen features in one word, feature n at bit n.
struct CpuFeatureSet {
    uint16_t Bits = 0;

    bool Has(CpuFeature feature) const { return (Bits >> feature) & 1u; }
    void Include(CpuFeature feature) { Bits = static_cast<uint16_t>(Bits | (1u << feature)); }
    void Exclude(CpuFeature feature) { Bits = static_cast<uint16_t>(Bits & ~(1u << feature)); }
    // Whether every feature of `mask` (a bit mask) is present.
    bool HasAll(uint16_t mask) const { return (Bits & mask) == mask; }
};

// --- the identified processor ---

struct CpuIdentity {
    CpuVendor Vendor = VendorUnknown;
    uint32_t Signature = 0;  // Eax of leaf 1 as returned
    uint8_t Family = 0;      // effective family
    uint8_t Model = 0;       // effective model
    uint8_t BaseModel = 0;   // the four-bit model field alone
    uint16_t L1CodeCache = 0;  // KB; for a trace cache thousands of micro-operations
    uint16_t L1DataCache = 0;  // KB
    uint16_t L2Cache = 0;      // KB
    uint16_t L3Cache = 0;      // KB
    CpuFeatureSet Features;
};

// Identified at start-up, before main runs; read-only afterwards.
extern CpuIdentity HostCpu;

// Probes that execute processor instructions of their own.
bool CpuidSupported();  // the ID flag can be toggled
bool FpuPresent();      // an x87 unit answers

// The identification steps, each working on HostCpu.
void DetectVendor();
void ReadStandardFeatures();
void DecodeCacheDescriptors();
void ReadExtendedFeatures();
void ConfirmSseUsable();
void ReadExtendedCacheSizes();

// Clears HostCpu and runs the steps that the processor supports. Never
// raises: a failing step ends the sequence and what was found stays.
void IdentifyCpu();

// --- target class ---

enum CpuTarget : uint8_t {
    TargetRTLReplacement,
    TargetBlendedIA32,
    TargetBlendedMMX,
    TargetBlendedSSE,
    TargetBlendedSSE2,
    TargetDothan,
    TargetYonah,
    TargetNorthwood,
    TargetPresler,
    TargetAMD64,
    TargetAMD64X2,
};
inline constexpr int CpuTargetCount = 11;

inline constexpr std::array<const char*, CpuTargetCount> CpuTargetNames = {
    "RTLReplacement", "Blended_IA32", "Blended_MMX", "Blended_SSE", "Blended_SSE2", "Dothan",
    "Yonah",          "Northwood",    "Presler",     "AMD_64",      "AMD_64X2",
};

// Classified at start-up right after identification; read-only afterwards.
extern CpuTarget HostTarget;

// Reads HostCpu and sets HostTarget. Never fails.
void ClassifyTarget();

// --- module start-up ---
//
// Identification and classification run once per process, before any module
// that includes this header starts: each such module holds one of these
// objects, and the first to be constructed does the work.
struct TarvenixCpuidStartup {
    TarvenixCpuidStartup();
};
static const TarvenixCpuidStartup TarvenixCpuidStartupInstance;
