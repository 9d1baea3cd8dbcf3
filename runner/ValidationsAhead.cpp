#include "runner/ValidationsAhead.h"

#include "validation/ValidationBatch.h"
#include "validation/ValidationSuite.h"

namespace {
// Commands run on the user-interface thread, one at a time; a scope that
// starts inside another stands in for the outer one until it ends.
ValidationBatch* Running = nullptr;
}  // namespace

ValidationsAhead::ValidationsAhead(std::vector<TStrLCompFunction> candidates, uint32_t workers) : Outer(Running)
{
    if (workers > 1)
        Batch = std::make_unique<ValidationBatch>(std::move(candidates), workers);
    Running = Batch.get();
}

ValidationsAhead::~ValidationsAhead()
{
    Running = Outer;
}

ValidationOutcome ValidateWithSuite(TStrLCompFunction candidate, uint32_t workers)
{
    return Running ? Running->Next(candidate) : RunValidationSuite(candidate, workers);
}
