#pragma once

#include "candidates/StrLCompFunction.h"
#include "validation/ValidationOutcome.h"

#include <cstdint>

// The sweep of SweepCases.h for one candidate: every call goes through the
// checking trampoline, its result is judged by its sign against the case's,
// and neither string may have changed. The cases are checked in chunks on
// at most `workers` worker threads; the finding is that of the lowest
// failing case, the same on any number of workers. A fault never leaves
// these functions; the failure to set up the guarded pages does.
SweepFinding RunSweep(TStrLCompFunction candidate, uint32_t workers);

// Case `index` alone, on the calling thread.
SweepFinding CheckSweepCase(TStrLCompFunction candidate, int64_t index);

// What a loaded candidate's "Validate" runs: the fifteen tests, every call
// through the checking trampoline, then, when
// they pass, the sweep. A failure found on a worker is checked again on the
// calling thread, and the outcome says when it did not come back.
void FollowWithSweep(TStrLCompFunction candidate, uint32_t workers, ValidationOutcome& outcome);
ValidationOutcome RunOwnCandidateValidation(TStrLCompFunction candidate, uint32_t workers);
