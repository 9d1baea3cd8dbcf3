#pragma once

#include "candidates/StrLCompFunction.h"
#include "validation/ValidationOutcome.h"

#include <cstdint>
#include <functional>
#include <string>

// The validation of a candidate that is not the tool's own code, run in a
// child process (see ChildProcess.h) so that a candidate that hangs, calls
// exit() or abort(), or breaks the process in some other way becomes a
// failure of its own, and the tool goes on.
struct IsolatedValidation {
    // What the suite and the sweep found. When the child ended before its
    // verdict, the failing test is the one that was running (0 when not
    // known); Case holds the arguments of the call under way when CallKnown,
    // and Sweep the case of the sweep when it was there.
    ValidationOutcome Outcome;
    // How the child ended when it came to no verdict ("did not return within
    // 10 s"); empty when it did.
    std::string Unfinished;
    bool CallKnown = false;

    bool Passed() const { return Unfinished.empty() && Outcome.Passed(); }
};

// Runs RunOwnCandidateValidation(candidate, workers) in a child process that starts from this process's
// pseudo-random state and hands its final state back, so that the source is
// left exactly as a run here would have left it. A child that comes to no
// verdict leaves the source as a run that fails in the test it was running
// does, or, when that is not known, as a passing run. whileWaiting is called
// about ten times a second until the child ends. Another failure inside a
// check is raised here, as RunValidationSuite raises it.
IsolatedValidation ValidateInChildProcess(TStrLCompFunction candidate, uint32_t workers, double limitSeconds,
                                          const std::function<void()>& whileWaiting = {});

// The time limit of a loaded candidate's validation on `workers` workers
// (see ChildTimeLimit), scaled from how long the reference copies take for
// the fifteen tests on this machine; found once per run of the tool, from a
// sample of the suite's parts, without a draw from the source.
double ValidationTimeLimit(uint32_t workers);

// Why the validation failed, in one line; empty when it passed.
std::string DescribeIsolatedValidation(const std::string& candidateName, const IsolatedValidation& validation);
