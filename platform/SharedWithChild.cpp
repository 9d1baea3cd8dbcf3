/*
 * Maps anonymous MAP_SHARED pages, which a fork leaves common to both processes instead of copying
 * on write, and wraps the process id calls.
 */
#include "platform/SharedWithChild.h"

#include "platform/Exceptions.h"

#include <cerrno>

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

void* MapMemorySharedWithChild(std::size_t size)
{
    void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, which is not a null pointer.
    if (memory == MAP_FAILED)
        throw EOSError::FromErrorCode(errno);
    return memory;
}

void UnmapMemorySharedWithChild(void* memory, std::size_t size)
{
    ::munmap(memory, size);
}

int OwnProcessId()
{
    return static_cast<int>(::getpid());
}

void KillChildProcess(int processId)
{
    // Never the whole process group, nor this process.
    if (processId > 0 && processId != OwnProcessId())
        ::kill(static_cast<pid_t>(processId), SIGKILL);
}
