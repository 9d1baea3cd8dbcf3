#include "platform/DeferredInterrupts.h"

#include <atomic>
#include <iterator>
#include <signal.h>

namespace {

constexpr int HeldSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int HeldSignalCount = static_cast<int>(std::size(HeldSignals));

// The last interrupt held back, 0 while none came; touched by the handler,
// so only lock-free atomics.
std::atomic<int> HeldSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// How many scopes are open, and the dispositions the outermost one found.
int OpenScopes = 0;
struct sigaction Saved[HeldSignalCount];

void HoldInterrupt(int signalNumber)
{
    HeldSignal.store(signalNumber);
}

}  // namespace

DeferredInterrupts::DeferredInterrupts()
{
    if (OpenScopes++ > 0)
        return;
    HeldSignal.store(0);
    struct sigaction hold {};
    hold.sa_handler = HoldInterrupt;
    hold.sa_flags = SA_RESTART;
    sigemptyset(&hold.sa_mask);
    for (int signalNumber : HeldSignals)
        sigaddset(&hold.sa_mask, signalNumber);
    for (int i = 0; i < HeldSignalCount; ++i) {
        ::sigaction(HeldSignals[i], nullptr, &Saved[i]);
        // An interrupt the process was started to ignore (nohup, a
        // background job) stays ignored.
        if (Saved[i].sa_handler != SIG_IGN)
            ::sigaction(HeldSignals[i], &hold, nullptr);
    }
}

DeferredInterrupts::~DeferredInterrupts()
{
    if (--OpenScopes > 0)
        return;
    for (int i = 0; i < HeldSignalCount; ++i)
        ::sigaction(HeldSignals[i], &Saved[i], nullptr);
    if (const int signalNumber = HeldSignal.exchange(0))
        ::raise(signalNumber);
}

int DeferredInterrupts::Take()
{
    return HeldSignal.exchange(0);
}
