// Logical processors, cores per package and threads per core.
#include "sysinfo/SystemInfoUnit.h"

#include "platform/Processors.h"
#include "sysinfo/TarvenixCPUID.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

constexpr uint32_t MultipleLogicalPerPackage = 1u << 28;  // leaf 1, Edx
constexpr auto SiblingTestTimeout = std::chrono::milliseconds(1000);

uint32_t LogicalPerPackage(const CpuRegisters& leaf1)
{
    // Bits 16 to 23 hold the count: 0x00020800 gives 2.
    return (leaf1.Ebx >> 16) & 0xFF;
}

// Sets the values that stand when a counting function returns early: one core and one thread per
// core.
void StartCounts(CpuCounts& counts)
{
    counts.LogicalCount = LogicalProcessorCount();
    counts.ThreadsPerCore = 1;
    counts.CoresPerPackage = 1;
}

}  // namespace

void ReadApicIdThread(uint32_t& slot)
{
    // CPUID answers for the processor that executes it, so this has to run on a thread bound to
    // the one being asked about. The initial APIC ID is the top byte of Ebx.
    slot = QueryCpuid(1).Ebx >> 24;
}

std::vector<std::optional<uint32_t>> ReadInitialApicIds(uint32_t logicalCount)
{
    // The slots are shared with the workers, so that one still running after
    // a time-out writes into memory that is still there.
    auto slots = std::make_shared<std::vector<uint32_t>>(logicalCount, 0);
    std::vector<std::optional<uint32_t>> ids(logicalCount);
    std::vector<uint32_t> bound;
    std::vector<std::unique_ptr<BoundThread>> workers;
    const std::vector<uint32_t> usable = UsableProcessors();
    for (uint32_t processor = 0; processor < logicalCount; ++processor) {
        // The binary search needs the usable processors in ascending order. One that is not among
        // them gets no worker; its identifier comes from the replayed CPUID or from the kernel,
        // which may leave it empty.
        if (!std::binary_search(usable.begin(), usable.end(), processor)) {
            ids[processor] = CpuidReplayed() ? std::optional<uint32_t>(QueryCpuid(1).Ebx >> 24)
                                             : KernelInitialApicId(processor);
            continue;
        }
        workers.push_back(std::make_unique<BoundThread>(
            processor, [slots, processor] { ReadApicIdThread((*slots)[processor]); }));
        bound.push_back(processor);
    }

    // One deadline serves all the workers, so the waiting is bounded by about a second in total,
    // not a second per processor.
    const auto deadline = std::chrono::steady_clock::now() + SiblingTestTimeout;
    for (const auto& worker : workers)
        worker->JoinBefore(deadline);
    // A slot that no worker has filled still holds its initial 0, which reads as an even
    // identifier, not as an unknown one.
    for (uint32_t processor : bound)
        ids[processor] = (*slots)[processor];
    return ids;
}

bool SiblingThreadsActive(const CpuCounts& counts)
{
    // The lowest bit of the identifier tells the two threads of a core apart: 0, 2, 4, 6 means no
    // second threads, 0, 1, 2, 3 means there are some. An unknown identifier counts as a sibling,
    // so the computed thread count is kept.
    for (const std::optional<uint32_t>& apicId : ReadInitialApicIds(counts.LogicalCount))
        if (!apicId || (*apicId & 1u))
            return true;
    return false;
}

void CountCpusAmd(CpuCounts& counts)
{
    StartCounts(counts);
    if (QueryCpuid(0).Eax < 1)
        return;
    const CpuRegisters leaf1 = QueryCpuid(1);
    if (!(leaf1.Edx & MultipleLogicalPerPackage))
        return;
    const uint32_t perPackage = LogicalPerPackage(leaf1);
    if (perPackage == 0)
        return;
    if (QueryCpuid(0x80000000).Eax < 0x80000008)
        return;
    // The low byte of Ecx is the number of cores less one: 7 means 8 cores, and 16 logical
    // processors per package then make 2 threads per core.
    counts.CoresPerPackage = (QueryCpuid(0x80000008).Ecx & 0xFF) + 1;
    counts.ThreadsPerCore = perPackage / counts.CoresPerPackage;
    // More cores than logical processors per package (seen on virtual
    // machines) would leave no thread per core, and the description divides
    // by it.
    if (counts.ThreadsPerCore == 0)
        counts.ThreadsPerCore = 1;
    else if (counts.ThreadsPerCore > 1 && !SiblingThreadsActive(counts))
        counts.ThreadsPerCore = 1;
}

void CountCpusGeneric(CpuCounts& counts)
{
    StartCounts(counts);
    const uint32_t highestStandardLeaf = QueryCpuid(0).Eax;
    // The top six bits of Eax hold the cores per package less one. This is set before the returns
    // below, so the core count stands even when the thread count remains 1.
    if (highestStandardLeaf >= 4)
        counts.CoresPerPackage = (QueryCpuid(4).Eax >> 26) + 1;
    if (highestStandardLeaf < 1)
        return;
    const CpuRegisters leaf1 = QueryCpuid(1);
    if (!(leaf1.Edx & MultipleLogicalPerPackage))
        return;
    // The divisor is at least 1, from StartCounts or the added one: 8 logical processors on 4
    // cores give 2. A quotient of 0 is raised to 1, and more than one thread is kept only if the
    // APIC IDs bear it out.
    counts.ThreadsPerCore = LogicalPerPackage(leaf1) / counts.CoresPerPackage;
    if (counts.ThreadsPerCore == 0)
        counts.ThreadsPerCore = 1;
    else if (counts.ThreadsPerCore > 1 && !SiblingThreadsActive(counts))
        counts.ThreadsPerCore = 1;
}
