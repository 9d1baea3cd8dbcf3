/*
 * Blocks the stop signals and takes them with sigwait on one waiter thread, which the destructor
 * wakes if need be and joins.
 */
#include "platform/StopSignals.h"

#include <csignal>
#include <pthread.h>

namespace {

sigset_t StopSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

StopSignalWatch::StopSignalWatch(std::function<void()> stop) : Stop(std::move(stop))
{
    const sigset_t set = StopSet();
    // Must come before the thread starts, since a new thread inherits its creator's mask.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    Waiter = std::thread([this, set] {
        int signal = 0;
        // The destructor sets Closing before its own SIGTERM, so that wake-up does not call Stop.
        if (sigwait(&set, &signal) == 0 && !Closing) {
            Received = signal;
            Stop();
        }
    });
}

StopSignalWatch::~StopSignalWatch()
{
    // The waiter is woken by a signal of its own when none came.
    Closing = true;
    if (Received == 0)
        pthread_kill(Waiter.native_handle(), SIGTERM);
    Waiter.join();
}
