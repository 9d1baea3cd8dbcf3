/*
 * Puts the result of a failed validation into one line of text. DescribeValidationOutcome picks
 * the form: a sweep failure goes to DescribeSweepFailure, a fault to DescribeFault and another
 * failed check to DescribeFailedCheck, while DescribeUnfinishedRun serves runs that reached no
 * verdict. The forms for the suite's tests share TestText for their opening and StringsText for
 * the strings, which points both excerpts at the first difference.
 */
#include "validation/FailureText.h"

#include "candidates/CheckedCall.h"
#include "platform/CodeAddress.h"
#include "platform/SignalText.h"
#include "validation/SweepFailureText.h"
#include "validation/ValidationTestTable.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

// Up to this many bytes of a string are shown whole; longer strings show
// a window of this size around the first difference.
constexpr std::size_t ExcerptBytes = 64;

std::string Quoted(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        // Without the cast, a signed char holding 0xE9 would reach snprintf as a negative number
        // and come out cut off as \xFF; as an unsigned byte it gives \xE9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            text += '\\';
            text += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            // Room for the backslash, the x, two digits and the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        }
    }
    return text;
}

std::size_t FirstDifference(std::string_view str1, std::string_view str2)
{
    // Only the common length is compared, so that the walk stays inside both strings. When one is
    // the start of the other, the result is the shorter length: "abc" and "abcd" give 3.
    const std::size_t shorter = std::min(str1.size(), str2.size());
    const auto [at1, at2] = std::mismatch(str1.begin(), str1.begin() + static_cast<std::ptrdiff_t>(shorter),
                                          str2.begin());
    return static_cast<std::size_t>(at1 - str1.begin());
}

std::string TestText(const std::string& candidateName, int test)
{
    return candidateName + " failed test " + std::to_string(test) + " of " + std::to_string(ValidationTestCount) +
           ": ";
}

}  // namespace

std::string HexText(std::uintptr_t value)
{
    // Holds "0x", two digits for each byte and the terminator: 19 characters for an 8-byte value.
    char text[2 + 2 * sizeof value + 1];
    std::snprintf(text, sizeof text, "0x%" PRIXPTR, value);
    return text;
}

std::string QuotedExcerpt(std::string_view bytes, std::size_t focus)
{
    // Built by appending: GCC 12 raises false overlap alarms on chains of
    // string concatenation here.
    const bool whole = bytes.size() <= ExcerptBytes;
    // The window puts the focus in its middle but stays inside the string. Of 200 bytes, focus 100
    // starts it at 68, focus 10 at 0, and focus 190 at 136 instead of 158, so that 64 bytes are
    // still shown. The test before the subtraction keeps the unsigned value from wrapping.
    const std::size_t first =
        whole ? 0 : std::min(focus > ExcerptBytes / 2 ? focus - ExcerptBytes / 2 : 0, bytes.size() - ExcerptBytes);
    const std::size_t shown = whole ? bytes.size() : ExcerptBytes;
    std::string text;
    if (first > 0)
        text += "...";
    text += '"';
    text += Quoted(bytes.substr(first, shown));
    text += '"';
    if (whole)
        return text;
    if (first + shown < bytes.size())
        text += "...";
    text += " (";
    text += std::to_string(bytes.size());
    text += " bytes, from byte ";
    text += std::to_string(first);
    text += ')';
    return text;
}

namespace {

std::string StringsText(const FailedCheck& check)
{
    // With one pointer the string is compared with itself, so the focus is its length and a long
    // string shows its last 64 bytes.
    const std::string_view str2 = check.SamePointer ? check.Str1 : check.Str2;
    const std::size_t focus = FirstDifference(check.Str1, str2);
    return check.SamePointer ? "Str1 = Str2 = " + QuotedExcerpt(check.Str1, focus) + " (the same pointer)"
                             : "Str1 " + QuotedExcerpt(check.Str1, focus) + ", Str2 " + QuotedExcerpt(str2, focus);
}

}  // namespace

std::string DescribeFailedCheck(const std::string& candidateName, int test, const FailedCheck& check)
{
    return TestText(candidateName, test) + StringsText(check) + ", MaxLen " + std::to_string(check.MaxLen) +
           ": the reference gives " + std::to_string(check.ReferenceResult) + ", the candidate " +
           std::to_string(check.CandidateResult) +
           (check.BrokenRules ? ", and the call " + DescribeBrokenCallRules(check.BrokenRules) : "");
}

std::string DescribeFault(const std::string& candidateName, int test, int signalNumber, std::uintptr_t address,
                          std::uintptr_t instruction, const FailedCheck* inputs)
{
    std::string text = TestText(candidateName, test) + "a processor fault (" + SignalText(signalNumber) +
                       ") at address " + HexText(address);
    // Zero stands for an instruction that is not known, and the text then leaves it out.
    if (instruction != 0)
        text += ", by the instruction at " + DescribeCodeAddress(instruction);
    if (inputs)
        text += ", in the call with " + StringsText(*inputs) + ", MaxLen " + std::to_string(inputs->MaxLen);
    return text;
}

std::string NotReproducedText()
{
    // Opens with a semicolon because it is appended to a finished report.
    return "; checked again on one thread, the failure did not come back: the candidate may not be thread-safe, "
           "try --jobs=1";
}

std::string DescribeValidationOutcome(const std::string& candidateName, const ValidationOutcome& outcome)
{
    if (outcome.Passed())
        return {};
    // Comes before the suite's case is read, since a sweep failure is described from
    // outcome.Sweep. The note on a failure that did not come back is left to that report, which
    // gets the flag.
    if (outcome.Sweep.Failed())
        return DescribeSweepFailure(candidateName, outcome.Sweep, outcome.NotReproducedOnOneThread);
    const ValidationCase& failed = outcome.Case;
    // The check only views the strings kept in the outcome, so it must not outlive it.
    const FailedCheck check{failed.Str1.View(), failed.Str2.View(), failed.SamePointer, failed.MaxLen,
                            failed.ReferenceResult, failed.CandidateResult, failed.BrokenRules};
    const std::string text =
        outcome.Faulted ? DescribeFault(candidateName, outcome.FailingTest, outcome.Fault.Signal,
                                        outcome.Fault.Address, outcome.Fault.Instruction,
                                        outcome.FaultInputsKnown ? &check : nullptr)
                        : DescribeFailedCheck(candidateName, outcome.FailingTest, check);
    return outcome.NotReproducedOnOneThread ? text + NotReproducedText() : text;
}

std::string DescribeUnfinishedRun(const std::string& candidateName, int test, const std::string& what,
                                  const FailedCheck* call)
{
    // Test 0 names no test: the line then reads "<name> failed: it did not return within 10 s".
    std::string text = test > 0 ? TestText(candidateName, test) : candidateName + " failed: ";
    text += "it ";
    text += what;
    if (call) {
        text += ", called with ";
        text += StringsText(*call);
        text += ", MaxLen ";
        text += std::to_string(call->MaxLen);
    }
    return text;
}
