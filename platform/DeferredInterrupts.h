#pragma once

// While an object of this class lives, an interrupt (SIGINT, SIGTERM,
// SIGHUP) is held back instead of ending the process; when the object ends,
// an interrupt that came meanwhile ends the process as it would have at
// once: with the disposition the process had before, so the default action
// gives the usual status of 128 + the signal, and an interrupt that was
// ignored stays ignored. Short steps that must not be cut in half - writing
// a file and putting it in place - run inside one, so an interrupt finds
// either the old file or the new, and no temporary file beside it.
//
// Scopes nest on one thread: an inner one neither forgets nor raises what
// the outer one holds, so only the outermost ends the process. The handlers
// serve every thread.
class DeferredInterrupts {
public:
    DeferredInterrupts();
    ~DeferredInterrupts();
    DeferredInterrupts(const DeferredInterrupts&) = delete;
    DeferredInterrupts& operator=(const DeferredInterrupts&) = delete;

    // The interrupt held so far (the last one, when several came), or 0.
    // Once taken, it no longer ends the process when the scopes end: the
    // caller answers for it.
    static int Take();
};
