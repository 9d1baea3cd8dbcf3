#pragma once

#include "sysinfo/TarvenixCPUID.h"

#include <cstring>
#include <string>

// Builds register recordings of imaginary processors for the tests, and
// gives the real processor back when a test ends.

// Leaf 0 of a processor with `vendor` (twelve characters) and the given
// highest standard leaf.
inline CpuidRecord VendorLeaf(const std::string& vendor, uint32_t highestLeaf)
{
    CpuidRecord record{0, {highestLeaf, 0, 0, 0}};
    std::memcpy(&record.Registers.Ebx, vendor.data(), 4);
    std::memcpy(&record.Registers.Edx, vendor.data() + 4, 4);
    std::memcpy(&record.Registers.Ecx, vendor.data() + 8, 4);
    return record;
}

inline CpuidRecord Leaf(uint32_t leaf, uint32_t eax, uint32_t ebx = 0, uint32_t ecx = 0, uint32_t edx = 0)
{
    return {leaf, {eax, ebx, ecx, edx}};
}

// Leaves 0x80000002 to 0x80000004 holding `brand` (at most 48 bytes).
inline void AddBrandLeaves(CpuidRecording& recording, const std::string& brand)
{
    char bytes[48] = {};
    std::memcpy(bytes, brand.data(), brand.size() < 48 ? brand.size() : 48);
    for (uint32_t part = 0; part < 3; ++part) {
        CpuidRecord record{0x80000002 + part, {}};
        std::memcpy(&record.Registers, bytes + 16 * part, 16);
        recording.Records.push_back(record);
    }
}

// Replays a recording for the lifetime of the object, then identifies the
// real processor again so that later tests see it.
class ReplayedCpu {
public:
    explicit ReplayedCpu(const CpuidRecording& recording) { ReplayCpuid(recording); }
    ~ReplayedCpu()
    {
        StopCpuidReplay();
        IdentifyCpu();
        ClassifyTarget();
    }
    ReplayedCpu(const ReplayedCpu&) = delete;
    ReplayedCpu& operator=(const ReplayedCpu&) = delete;
};

// Identifies the recorded processor into HostCpu.
inline CpuIdentity IdentifyRecorded(const CpuidRecording& recording)
{
    ReplayedCpu replay(recording);
    IdentifyCpu();
    return HostCpu;
}
