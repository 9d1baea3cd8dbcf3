#pragma once

#include "validation/ValidationOutcome.h"

#include <cstdint>
#include <string>
#include <string_view>

// Why a candidate failed validation, in one line for a person: the failing
// test, then its first failing check (both strings, MaxLen, the
// reference's result and the candidate's) or the processor fault and its
// address.

// A failed check. A self check passes one string twice (SamePointer) and
// requires exactly 0, which stands as the reference's result.
struct FailedCheck {
    std::string_view Str1;
    std::string_view Str2;  // ignored when SamePointer
    bool SamePointer;
    uint32_t MaxLen;
    int32_t ReferenceResult;
    int32_t CandidateResult;
    uint32_t BrokenRules = 0;  // the calling convention's rules the call broke
};

std::string DescribeFailedCheck(const std::string& candidateName, int test, const FailedCheck& check);
// A fault names, where they are known, the faulting instruction (as file +
// offset) and the inputs of the call in which it happened.
std::string DescribeFault(const std::string& candidateName, int test, int signalNumber, std::uintptr_t address,
                          std::uintptr_t instruction = 0, const FailedCheck* inputs = nullptr);

// What a report adds when its failure, found on a worker, did not come back
// on the thread that asked for the run.
std::string NotReproducedText();

// A run that never came to a verdict: `what` says how the candidate's
// process ended ("did not return within 10 s"). Test 0 when it is not known
// which test ran; `call`, when known, holds the arguments of the call that
// was under way (its results are not used).
std::string DescribeUnfinishedRun(const std::string& candidateName, int test, const std::string& what,
                                  const FailedCheck* call);

// Why the run of the suite (and of the sweep, for a loaded candidate)
// failed, in the words of the two above or of the sweep's report; empty
// when it passed.
std::string DescribeValidationOutcome(const std::string& candidateName, const ValidationOutcome& outcome);

// A byte string as a C string literal: printable ASCII as it is, quotes and
// backslashes escaped, every other byte as \xHH. A string longer than the
// excerpt shows the bytes around `focus` (where the strings first differ),
// marked with "..." and followed by its length and the excerpt's start.
std::string QuotedExcerpt(std::string_view bytes, std::size_t focus);

// An address or a count as 0x and upper-case hexadecimal digits.
std::string HexText(std::uintptr_t value);
