#pragma once

#include "candidates/StrLCompFunction.h"
#include "validation/ValidationOutcome.h"

#include <cstdint>
#include <memory>
#include <vector>

class ValidationBatch;

// The candidates of a batch validated side by side, ahead of the loop that
// asks for them one after another, for as long as the scope lasts: while it
// does, a validation of a built-in candidate takes its outcome from here.
// Outcomes and draws are those of validating one after another (see
// ValidationBatch.h). On one worker nothing runs ahead.
class ValidationsAhead {
public:
    ValidationsAhead(std::vector<TStrLCompFunction> candidates, uint32_t workers);
    ~ValidationsAhead();
    ValidationsAhead(const ValidationsAhead&) = delete;
    ValidationsAhead& operator=(const ValidationsAhead&) = delete;

private:
    std::unique_ptr<ValidationBatch> Batch;
    ValidationBatch* Outer;
};

// The fifteen tests of `candidate` on `workers` workers, from a batch that
// runs ahead where one does.
ValidationOutcome ValidateWithSuite(TStrLCompFunction candidate, uint32_t workers);
