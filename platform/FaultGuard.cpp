#include "platform/FaultGuard.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include <signal.h>
#include <ucontext.h>

namespace {

constexpr int GuardedSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};

// Where a fault jumps to, and what the handler found out about it. The
// handler writes the fields through the armed pointer, so they are volatile.
struct GuardTarget {
    sigjmp_buf Jump;
    volatile int Signal = 0;
    void* volatile Address = nullptr;
    volatile std::uintptr_t Instruction = 0;
};

// The innermost guard of this thread, or nothing. Constant-initialised so
// that the handler reads it without any lazy thread-local set-up.
constinit thread_local GuardTarget* ArmedTarget = nullptr;

// What each signal did before the guard took it over; an unguarded fault
// goes back to that, so it ends the program exactly as it would have.
struct sigaction PreviousActions[sizeof GuardedSignals / sizeof GuardedSignals[0]];

std::uintptr_t InstructionPointer(const void* context)
{
    const mcontext_t& registers = static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(registers.gregs[REG_RIP]);
#else
    return static_cast<std::uintptr_t>(registers.gregs[REG_EIP]);
#endif
}

void OnProcessorFault(int signal, siginfo_t* info, void* context)
{
    if (GuardTarget* target = ArmedTarget) {
        target->Signal = signal;
        target->Address = info->si_addr;
        target->Instruction = InstructionPointer(context);
        // The mask of the interrupted code is the one the guard was entered
        // with; taking it back here leaves the faulting signal unblocked
        // after the jump, without a system call on every guard's entry.
        sigprocmask(SIG_SETMASK, &static_cast<const ucontext_t*>(context)->uc_sigmask, nullptr);
        siglongjmp(target->Jump, 1);
    }
    for (std::size_t i = 0; i < std::size(GuardedSignals); ++i)
        if (GuardedSignals[i] == signal)
            sigaction(signal, &PreviousActions[i], nullptr);
    // A fault of the processor repeats when the handler returns and then
    // meets the previous action; a signal sent from outside does not, so it
    // is raised again.
    if (info->si_code <= 0)
        raise(signal);
}

void InstallHandlers()
{
    struct sigaction action = {};
    action.sa_sigaction = OnProcessorFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(GuardedSignals); ++i)
        if (sigaction(GuardedSignals[i], &action, &PreviousActions[i]) != 0)
            throw EOSError::FromErrorCode(errno);
}

// A stack of its own for the handler, one per thread, so that a fault from
// an exhausted stack can still be handled. A stack that the thread already
// has (set up by someone else) is used as it is.
class AlternateSignalStack {
public:
    AlternateSignalStack()
    {
        stack_t current = {};
        if (sigaltstack(nullptr, &current) != 0)
            throw EOSError::FromErrorCode(errno);
        if (!(current.ss_flags & SS_DISABLE))
            return;
        const std::size_t size = std::max<std::size_t>(64 * 1024, SIGSTKSZ);
        Memory = std::make_unique<char[]>(size);
        stack_t own = {};
        own.ss_sp = Memory.get();
        own.ss_size = size;
        if (sigaltstack(&own, nullptr) != 0)
            throw EOSError::FromErrorCode(errno);
    }

    ~AlternateSignalStack()
    {
        if (!Memory)
            return;
        stack_t off = {};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
    }

    AlternateSignalStack(const AlternateSignalStack&) = delete;
    AlternateSignalStack& operator=(const AlternateSignalStack&) = delete;

private:
    std::unique_ptr<char[]> Memory;
};

void PrepareThisThread()
{
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    thread_local AlternateSignalStack stack;
}

std::string FaultMessage(int signal, const void* address)
{
    const char* what = signal == SIGSEGV  ? "Access violation"
                       : signal == SIGBUS ? "Bus error"
                       : signal == SIGILL ? "Illegal instruction"
                                          : "Division by zero or arithmetic fault";
    char text[96];
    std::snprintf(text, sizeof text, "%s at address 0x%" PRIXPTR, what,
                  reinterpret_cast<std::uintptr_t>(address));
    return text;
}

// Puts the enclosing guard back however the guarded body is left.
class ArmedScope {
public:
    explicit ArmedScope(GuardTarget* target) : Previous(ArmedTarget) { ArmedTarget = target; }
    ~ArmedScope() { ArmedTarget = Previous; }
    ArmedScope(const ArmedScope&) = delete;
    ArmedScope& operator=(const ArmedScope&) = delete;

private:
    GuardTarget* const Previous;
};

} // namespace

void RunFaultGuarded(void (*body)(void* context), void* context)
{
    PrepareThisThread();
    GuardTarget target;
    {
        ArmedScope armed(&target);
        // The signal mask is not saved here: the handler puts it back.
        if (sigsetjmp(target.Jump, 0) == 0) {
            body(context);
            return;
        }
    }
    throw EProcessorFault(target.Signal, FaultMessage(target.Signal, target.Address),
                          reinterpret_cast<std::uintptr_t>(target.Address), target.Instruction);
}
