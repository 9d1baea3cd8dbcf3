// The one place that executes the identification instruction, and the
// recording that may stand in for it.
#include "sysinfo/TarvenixCPUID.h"

#include "platform/Processors.h"

#include <cpuid.h>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

namespace {

struct Replay {
    CpuidRecording Recording;
    std::map<uint32_t, size_t> QueriesByLeaf;
};

// Worker threads of the sibling test query while the user-interface thread
// waits, so the replay state is guarded; the real instruction needs no lock.
std::mutex ReplayLock;
std::optional<Replay> ActiveReplay;

CpuRegisters AnswerFromRecording(Replay& replay, uint32_t leaf)
{
    const size_t query = replay.QueriesByLeaf[leaf]++;
    const CpuidRecord* answer = nullptr;
    size_t seen = 0;
    for (const CpuidRecord& record : replay.Recording.Records) {
        if (record.Leaf != leaf)
            continue;
        answer = &record;
        if (seen++ == query)
            break;
    }
    return answer ? answer->Registers : CpuRegisters{};
}

}  // namespace

CpuRegisters QueryCpuid(uint32_t leaf)
{
    {
        std::lock_guard<std::mutex> lock(ReplayLock);
        if (ActiveReplay)
            return AnswerFromRecording(*ActiveReplay, leaf);
    }
    CpuRegisters registers;
    __cpuid_count(leaf, 0, registers.Eax, registers.Ebx, registers.Ecx, registers.Edx);
    return registers;
}

void ReplayCpuid(const CpuidRecording& recording)
{
    std::lock_guard<std::mutex> lock(ReplayLock);
    ActiveReplay = Replay{recording, {}};
}

void StopCpuidReplay()
{
    std::lock_guard<std::mutex> lock(ReplayLock);
    ActiveReplay.reset();
}

bool CpuidReplayed()
{
    std::lock_guard<std::mutex> lock(ReplayLock);
    return ActiveReplay.has_value();
}

uint32_t LogicalProcessorCount()
{
    {
        std::lock_guard<std::mutex> lock(ReplayLock);
        if (ActiveReplay && ActiveReplay->Recording.LogicalProcessors != 0)
            return ActiveReplay->Recording.LogicalProcessors;
    }
    return OnlineProcessorCount();
}

std::string CpuIdentificationString(const CpuRegisters& leaf0)
{
    char text[12];
    std::memcpy(text, &leaf0.Ebx, 4);
    std::memcpy(text + 4, &leaf0.Edx, 4);
    std::memcpy(text + 8, &leaf0.Ecx, 4);
    return std::string(text, sizeof text);
}
