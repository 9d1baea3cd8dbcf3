// The three probes that execute processor instructions of their own.
#include "sysinfo/TarvenixCPUID.h"

#include "platform/FaultGuard.h"

#include <x86intrin.h>

namespace {
constexpr unsigned IdFlag = 0x200000;

void AndXmm0WithItself(void*)
{
    // Leaves XMM0 as it was; only whether the instruction may run matters.
    asm volatile("andps %%xmm0, %%xmm0" ::: "memory");
}
}  // namespace

bool CpuidSupported()
{
    // On x86-64 the flag always toggles; the probe runs anyway so that both
    // builds decide the same way.
    const auto first = __readeflags();
    __writeeflags(first ^ IdFlag);
    const auto second = __readeflags();
    __writeeflags(first);
    return ((first ^ second) & IdFlag) != 0;
}

bool FpuPresent()
{
    uint16_t status = 0x5A5A;
    asm volatile("fninit\n\tfnstsw %0" : "+m"(status));
    if (status != 0)
        return false;
    uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    return (control & 0x103F) == 0x003F;
}

void ConfirmSseUsable()
{
    try {
        RunFaultGuarded(AndXmm0WithItself, nullptr);
    } catch (...) {
        HostCpu.Features.Exclude(FeatSSE);
        HostCpu.Features.Exclude(FeatSSE2);
        HostCpu.Features.Exclude(FeatSSE3);
    }
}
