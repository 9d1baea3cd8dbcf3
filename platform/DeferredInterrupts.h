#pragma once

#include <csignal>

// While an object of this class lives, an interrupt (SIGINT, SIGTERM,
// SIGHUP) is held back instead of ending the process; when the object ends,
// an interrupt that came meanwhile ends the process as it would have at
// once: with the disposition the process had before, so the default action
// gives the usual status of 128 + the signal, and an interrupt that was
// ignored stays ignored. Short steps that must not be cut in half - writing
// a file and putting it in place - run inside one, so an interrupt finds
// either the old file or the new, and no temporary file beside it.
//
// One at a time per process; the handlers serve every thread.
class DeferredInterrupts {
public:
    static constexpr int HeldSignalCount = 3;

    DeferredInterrupts();
    ~DeferredInterrupts();
    DeferredInterrupts(const DeferredInterrupts&) = delete;
    DeferredInterrupts& operator=(const DeferredInterrupts&) = delete;

private:
    struct sigaction Saved[HeldSignalCount];
};
