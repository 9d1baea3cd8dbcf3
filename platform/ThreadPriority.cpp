#include "platform/ThreadPriority.h"

#include "platform/ConsoleOutput.h"
#include "platform/Exceptions.h"

#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// On Linux the nice value of PRIO_PROCESS with a thread id is that
// thread's own.
id_t CurrentThreadId()
{
    return static_cast<id_t>(syscall(SYS_gettid));
}

[[noreturn]] void Fail()
{
    throw Exception("SetThreadPriority to THREAD_PRIORITY_ABOVE_NORMAL failed");
}

// The priority is one above the thread's normal one, however often it is
// asked for, so the normal nice value is taken the first time only.
int RaisedNiceValue(id_t thread)
{
    thread_local int raised = [thread] {
        errno = 0;
        const int normal = getpriority(PRIO_PROCESS, thread);
        if (normal == -1 && errno != 0)
            Fail();
        return normal - 1;
    }();
    return raised;
}

}  // namespace

void RaiseThreadPriorityAboveNormal()
{
    const id_t thread = CurrentThreadId();
    const int raised = RaisedNiceValue(thread);
    if (setpriority(PRIO_PROCESS, thread, raised) == 0)
        return;
    if (errno != EACCES && errno != EPERM)
        Fail();
    static bool told = false;
    if (!told) {
        told = true;
        WriteErrorLine("strlcomp-bench: the system does not allow this user to raise the thread priority; "
                       "the benchmark runs at normal priority.");
    }
}
