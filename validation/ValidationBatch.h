#pragma once

#include "candidates/StrLCompFunction.h"
#include "validation/ValidationChecks.h"
#include "validation/ValidationOutcome.h"

#include <cstdint>
#include <memory>
#include <vector>

// Several candidates validated side by side, ahead of the commands that ask
// for their outcomes one after another: "Validate All" appends each line
// as soon as its candidate is done, while the workers go on with the next.
//
// Each candidate's run starts from the state in which the process-wide
// source will be when its turn comes, worked out on the assumption that
// every candidate before it passes (4255 draws each). When one fails and so
// takes fewer draws, the runs after it are started again from the true
// state when their turn comes, so every outcome and every draw is the one
// of a sequential run.
class ValidationBatch {
public:
    // Starts the runs of `candidates`, in this order, from the source's
    // present state, on at most `workers` worker threads.
    // `rules` tells how every candidate of the batch is called.
    ValidationBatch(std::vector<TStrLCompFunction> candidates, uint32_t workers,
                    CallRules rules = CallRules::Trusted);
    // Stops the runs that are still going and waits for their workers.
    ~ValidationBatch();
    ValidationBatch(const ValidationBatch&) = delete;
    ValidationBatch& operator=(const ValidationBatch&) = delete;

    // What RunValidationSuite(candidate, workers) would return now, and the
    // same draws from the source: the outcome of the next run of the batch
    // when it is that candidate's and starts from the present state (which
    // it waits for), otherwise of a run started for it now. A fault never
    // leaves this function; another failure inside a check is raised here.
    ValidationOutcome Next(TStrLCompFunction candidate);

    class Runs;

private:
    void StartFrom(std::size_t first, uint32_t state);

    std::vector<TStrLCompFunction> Candidates;
    uint32_t Workers;
    CallRules Rules;
    std::size_t NextIndex = 0;
    std::unique_ptr<Runs> Current;
};
