#include "validation/ValidationSuite.h"

#include "candidates/RandomSource.h"
#include "platform/WorkerPool.h"
#include "validation/SuiteParts.h"
#include "validation/ValidationBatch.h"

#include <algorithm>

ValidationOutcome RunValidationSuite(TStrLCompFunction candidate, uint32_t workers, CallRules rules)
{
    if (std::min(workers, UsableWorkerCount()) > 1)
        return ValidationBatch({candidate}, workers, rules).Next(candidate);

    // On this thread alone, part after part: the draws are made in advance
    // all the same, and the source is then left as the checks would have
    // left it had they drawn as they went.
    const uint32_t startState = RandomState();
    SuiteDraws draws;
    MakeSuiteDraws(startState, draws);
    PartFinding first;
    for (int part = 0; part < SuitePartCount(); ++part)
        if (!PartPasses(candidate, draws, part, first, rules))
            break;
    RecheckOnThisThread(candidate, draws, first, false, rules);
    return ConcludeRun(first, startState);
}
