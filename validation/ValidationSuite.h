#pragma once

#include "validation/ValidationTestTable.h"

// The fifteen tests of the current candidate (StrLCompFunction) against the
// reference comparison, in the order they run; entry 0 is test 1.
inline constexpr const std::array<TValidationTest, ValidationTestCount>& ValidationTests =
    ValidationTestTable<ValidationChecks>;

// Runs tests 1 to 15 in order and stops at the first that fails. Returns
// the number of that test, or 0 when all fifteen passed. The run is guarded:
// a processor fault inside the candidate throws EProcessorFault.
int RunValidationSuite();
