#pragma once

#include "validation/ValidationOutcome.h"
#include "validation/ValidationSuite.h"

#include <climits>
#include <cstdint>
#include <exception>

// The suite's parts numbered through, test 1's first part being 0, and what
// checking them finds: the pieces that a run on one thread and the runs
// side by side are made of.

int SuitePartCount();

// Where a test's parts start among the suite's, and its draws among a
// run's (`test` counted from 0).
int FirstPartOf(int test);
int FirstDrawOf(int test);

// Every draw a passing run takes, in its order, from a source in `state`;
// returns the state after them.
using SuiteDraws = unsigned char[ValidationDrawCount];
uint32_t MakeSuiteDraws(uint32_t state, SuiteDraws& draws);

// What checking a part found. Kept in plain fields: a fault jumps over the
// frames that fill them.
struct PartFinding {
    int Part = INT_MAX;
    bool Faulted = false;
    ValidationFault Fault{};
    ValidationCase Case{};
    bool InputsKept = false;
    bool NotReproduced = false;
    // Any other failure, raised again on the thread that asked for the run.
    std::exception_ptr Error;
};

// Checks one part under a fault guard of the calling thread; false when a
// check failed or the candidate faulted, with the finding filled in.
bool PartPasses(TStrLCompFunction candidate, const SuiteDraws& draws, int part, PartFinding& finding,
                CallRules rules = CallRules::Trusted);

// Checks the failing part of `first` (if any) again on the calling thread:
// a fault's part is run with every call's inputs kept beforehand, so that a
// fault that comes back leaves the inputs of its call in the finding. A
// failure found on workers that does not come back is marked, since the
// candidate may then depend on the thread it runs on or on calls beside it.
void RecheckOnThisThread(TStrLCompFunction candidate, const SuiteDraws& draws, PartFinding& first,
                         bool foundOnWorkers, CallRules rules = CallRules::Trusted);

// Ends the run that started from `startState` and whose first failing part
// is `first` (none: Part is INT_MAX): leaves the process-wide source as the
// draws of such a run leave it, raises the finding's error again, if any,
// and returns the outcome.
ValidationOutcome ConcludeRun(const PartFinding& first, uint32_t startState);
