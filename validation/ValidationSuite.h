#pragma once

#include "candidates/StrLCompFunction.h"
#include "validation/ValidationOutcome.h"
#include "validation/ValidationTestTable.h"

#include <cstdint>

// The fifteen tests against the reference comparison, in the order they
// run; entry 0 is test 1.
inline constexpr const std::array<TValidationTest<ValidationChecks>, ValidationTestCount>& ValidationTests =
    ValidationTestTable<ValidationChecks>;

// Runs tests 1 to 15 of `candidate` and stops at the first failing check;
// the outcome names that test and its case, or the processor fault that
// ended it. With more than one worker the parts of the tests are checked
// side by side, on at most that many worker threads (see WorkerPool.h), and
// the outcome is the one a single worker finds: the parts before the first
// failing one all pass. Either way the run takes its draws from the
// process-wide source exactly as a sequential run does (4255 when it
// passes), so every later command sees the same strings. A fault never
// leaves this function.
// With CallRules::Checked every call goes through the checking trampoline,
// and a call that breaks the calling convention fails its check.
ValidationOutcome RunValidationSuite(TStrLCompFunction candidate, uint32_t workers = 1,
                                     CallRules rules = CallRules::Trusted);
