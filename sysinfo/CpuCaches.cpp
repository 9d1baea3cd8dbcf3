// Cache sizes: the descriptor bytes of leaf 2 and the extended leaves.
#include "sysinfo/TarvenixCPUID.h"

namespace {

enum class CacheField : uint8_t { L1Code, L1Data, L2, L3 };

struct CacheDescriptor {
    uint8_t Descriptor;
    CacheField Field;
    // In kilobytes, the unit of the HostCpu cache fields it is assigned to.
    uint16_t Size;
};

constexpr CacheDescriptor CacheDescriptors[] = {
    {0x06, CacheField::L1Code, 8},    {0x08, CacheField::L1Code, 16},   {0x30, CacheField::L1Code, 32},
    {0x71, CacheField::L1Code, 16},   {0x72, CacheField::L1Code, 32},
    {0x0A, CacheField::L1Data, 8},    {0x0C, CacheField::L1Data, 16},   {0x2C, CacheField::L1Data, 32},
    {0x60, CacheField::L1Data, 16},   {0x66, CacheField::L1Data, 8},    {0x67, CacheField::L1Data, 16},
    {0x68, CacheField::L1Data, 32},
    {0x39, CacheField::L2, 128},      {0x3B, CacheField::L2, 128},      {0x3C, CacheField::L2, 256},
    {0x41, CacheField::L2, 128},      {0x42, CacheField::L2, 256},      {0x43, CacheField::L2, 512},
    {0x44, CacheField::L2, 1024},     {0x45, CacheField::L2, 2048},     {0x78, CacheField::L2, 1024},
    {0x79, CacheField::L2, 128},      {0x7A, CacheField::L2, 256},      {0x7B, CacheField::L2, 512},
    {0x7C, CacheField::L2, 1024},     {0x7D, CacheField::L2, 2048},     {0x7F, CacheField::L2, 512},
    {0x82, CacheField::L2, 256},      {0x83, CacheField::L2, 512},      {0x84, CacheField::L2, 1024},
    {0x85, CacheField::L2, 2048},     {0x86, CacheField::L2, 512},      {0x87, CacheField::L2, 1024},
    {0x22, CacheField::L3, 512},      {0x23, CacheField::L3, 1024},     {0x25, CacheField::L3, 2048},
    {0x29, CacheField::L3, 4096},
};

// Gives a reference into the shared HostCpu, so that a table match can be stored by plain
// assignment. The return after the switch covers values outside the enumeration.
uint16_t& FieldOf(CacheField field)
{
    switch (field) {
    case CacheField::L1Code: return HostCpu.L1CodeCache;
    case CacheField::L1Data: return HostCpu.L1DataCache;
    case CacheField::L2: return HostCpu.L2Cache;
    case CacheField::L3: return HostCpu.L3Cache;
    }
    return HostCpu.L3Cache;
}

bool CyrixOrNsc()
{
    return HostCpu.Vendor == VendorCyrix || HostCpu.Vendor == VendorNSC;
}

// The table settles descriptors with one fixed meaning; the switch takes those that depend on the
// vendor or on what was decoded earlier. HostCpu.Vendor must therefore be set beforehand. An
// unknown descriptor, zero included, changes nothing, and a later descriptor for the same cache
// overwrites an earlier one.
void DecodeDescriptor(uint8_t descriptor)
{
    for (const CacheDescriptor& entry : CacheDescriptors) {
        if (entry.Descriptor == descriptor) {
            FieldOf(entry.Field) = entry.Size;
            return;
        }
    }
    switch (descriptor) {
    case 0x70:  // a 12 K-micro-op trace cache, except on Cyrix and NSC parts
        if (!CyrixOrNsc())
            HostCpu.L1CodeCache = 12;
        break;
    case 0x40:  // "no third level" counts only once a second level is known
        if (HostCpu.L2Cache != 0)
            HostCpu.L3Cache = 0;
        break;
    case 0x80:  // Cyrix and NSC: 8 KB each of code and data cache
        if (CyrixOrNsc()) {
            HostCpu.L1CodeCache = 8;
            HostCpu.L1DataCache = 8;
        }
        break;
    default:
        break;
    }
}

// Goes from the low byte up, which matters since later descriptors win: 0x00300A06 from byte 0
// sets the L1 code cache to 8, the L1 data cache to 8, then the code cache to 32, and ignores the
// last byte.
void DecodeRegisterBytes(uint32_t value, unsigned firstByte)
{
    for (unsigned byte = firstByte; byte < 4; ++byte)
        DecodeDescriptor(static_cast<uint8_t>(value >> (8 * byte)));
}

}  // namespace

void DecodeCacheDescriptors()
{
    CpuRegisters leaf2 = QueryCpuid(2);
    // A count of zero skips the loop and leaves the cache fields as they were.
    const unsigned passes = leaf2.Eax & 0xFF;
    for (unsigned pass = 1; pass <= passes; ++pass) {
        // The low byte of Eax is the pass count, not a descriptor; the
        // registers' valid bits are not examined.
        DecodeRegisterBytes(leaf2.Eax, 1);
        DecodeRegisterBytes(leaf2.Ebx, 0);
        DecodeRegisterBytes(leaf2.Ecx, 0);
        DecodeRegisterBytes(leaf2.Edx, 0);
        // Each further pass needs a fresh query, while after the last one there is nothing left to
        // decode.
        if (pass < passes)
            leaf2 = QueryCpuid(2);
    }
}

// Overwrites what the descriptors gave, so it has to run after them where both are used. It relies
// on vendor, family, model and signature being set, and does not check that the processor offers
// these two leaves.
void ReadExtendedCacheSizes()
{
    const CpuRegisters l1 = QueryCpuid(0x80000005);
    if (HostCpu.Vendor != VendorCyrix && HostCpu.Vendor != VendorIntel) {
        // The top byte is the size in kilobytes: 0x40020140 gives 64. Cyrix and Intel keep their
        // earlier L1 values.
        HostCpu.L1CodeCache = static_cast<uint16_t>(l1.Edx >> 24);
        HostCpu.L1DataCache = static_cast<uint16_t>(l1.Ecx >> 24);
    }

    const CpuRegisters l2 = QueryCpuid(0x80000006);
    // The mask keeps family, model and stepping, so this matches family 6, model 3, stepping 0
    // only. Elsewhere the size is the upper 16 bits of Ecx, where 0x02006140 gives 512, except on
    // the two Centaur models, where it is the top 8 bits.
    if (HostCpu.Vendor == VendorAMD && (HostCpu.Signature & 0xFFF) == 0x630)
        HostCpu.L2Cache = 64;  // early Duron: its extended leaf misreports the size
    else if (HostCpu.Vendor == VendorCentaur && HostCpu.Family == 6 && (HostCpu.Model == 7 || HostCpu.Model == 8))
        HostCpu.L2Cache = static_cast<uint16_t>(l2.Ecx >> 24);
    else
        HostCpu.L2Cache = static_cast<uint16_t>(l2.Ecx >> 16);
}
