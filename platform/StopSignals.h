#pragma once

#include <atomic>
#include <functional>
#include <thread>

// For a program that serves until it is told to stop: SIGINT, SIGTERM and
// SIGHUP are held back from every thread started after this is made, and
// one thread of its own waits for them and calls `stop` once, on that
// thread (where anything may be done, unlike in a signal handler). Made
// before the program's other threads; it must outlive them.
class StopSignalWatch {
public:
    explicit StopSignalWatch(std::function<void()> stop);
    ~StopSignalWatch();
    StopSignalWatch(const StopSignalWatch&) = delete;
    StopSignalWatch& operator=(const StopSignalWatch&) = delete;

    // The signal that came, 0 while none did.
    int Signal() const { return Received; }

private:
    std::function<void()> Stop;
    std::thread Waiter;
    std::atomic<int> Received{0};
    std::atomic<bool> Closing{false};
};
