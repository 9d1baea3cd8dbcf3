/*
 * Runs a candidate's validation in a child process and turns whatever comes back into an
 * IsolatedValidation. The child sends either a ChildVerdict at its end or, when stopped before
 * that, a LastCall from SayWhereTheCallWas. ValidateInChildProcess takes over a verdict as it
 * stands, and otherwise builds a failure from the last words. In both cases it also settles the
 * pseudo-random state, which the child's draws do not change here. ValidationTimeLimit and
 * DescribeIsolatedValidation serve the caller before and after the run.
 */
#include "validation/IsolatedValidation.h"

#include "candidates/CandidateTable.h"
#include "candidates/RandomSource.h"
#include "platform/ChildProcess.h"
#include "platform/Exceptions.h"
#include "platform/FaultGuard.h"
#include "platform/WorkerPool.h"
#include "validation/CallsInFlight.h"
#include "validation/FailureText.h"
#include "validation/SuiteParts.h"
#include "validation/Sweep.h"
#include "validation/SweepFailureText.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <type_traits>

namespace {

// What the child hands back when the validation ends.
struct ChildVerdict {
    ValidationOutcome Outcome;
    uint32_t StateAfter;
    bool Raised;
    char Error[512];
};

// What it says when it ends before: where the call under way was.
struct LastCall {
    bool Known;
    NotedCall Noted;
    ValidationCase Case;
};

// Both cross the process boundary as raw bytes and are rebuilt with memcpy.
static_assert(std::is_trivially_copyable_v<ChildVerdict> && std::is_trivially_copyable_v<LastCall>);

// Kept outside any stack: the last words may be said on a stack that is
// nearly used up.
LastCall Said;

// A string may end at a page that cannot be read; a copy that runs into it
// keeps nothing.
void KeepGuarded(ValidationString& kept, const char* str)
{
    kept.Length = 0;
    if (!str)
        return;
    try {
        FaultGuarded([&] { KeepValidationString(kept, str); });
    } catch (const EProcessorFault&) {
        // The copy may have set a length before it ran into the fault.
        kept.Length = 0;
    }
}

void SayWhereTheCallWas(LastWordsReason reason)
{
    Said = LastCall{};
    // Set first because the lookups below write only when they find a call: without one, the part
    // that this thread was checking is still reported.
    Said.Noted.Part = calls_in_flight::Part;
    // At the time limit the busy call may belong to another thread, so the slots are searched;
    // otherwise the thread that ends the process is the one that made the call.
    Said.Known = reason == LastWordsReason::TimeLimit ? StuckCall(Said.Noted) : CallOfThisThread(Said.Noted);
    if (Said.Known) {
        KeepGuarded(Said.Case.Str1, Said.Noted.Str1);
        KeepGuarded(Said.Case.Str2, Said.Noted.Str2);
        Said.Case.SamePointer = Said.Noted.Str1 == Said.Noted.Str2;
        Said.Case.MaxLen = static_cast<uint32_t>(Said.Noted.MaxLen);
    }
    SendToParent(&Said, sizeof Said);
}

void ValidateAndHandBack(TStrLCompFunction candidate, uint32_t workers)
{
    StartNotingCalls();
    SetLastWords(SayWhereTheCallWas);
    // Static storage starts zeroed, so Raised is false unless set, and the last byte of Error
    // stays 0 after a copy of at most 511 characters.
    static ChildVerdict verdict;
    try {
        verdict.Outcome = RunOwnCandidateValidation(candidate, workers);
    } catch (const std::exception& error) {
        verdict.Raised = true;
        std::strncpy(verdict.Error, error.what(), sizeof verdict.Error - 1);
    }
    // Read after a raised error too, since the parent takes over the state before it raises the
    // error again.
    verdict.StateAfter = RandomState();
    SendToParent(&verdict, sizeof verdict);
}

}  // namespace

IsolatedValidation ValidateInChildProcess(TStrLCompFunction candidate, uint32_t workers, double limitSeconds,
                                          const std::function<void()>& whileWaiting)
{
    // Taken before the run, because ConcludeRun needs the starting state when the child hands none
    // back.
    const uint32_t startState = RandomState();
    const ChildOutcome child =
        RunInChildProcess([&] { ValidateAndHandBack(candidate, workers); }, limitSeconds, whileWaiting);

    IsolatedValidation validation;
    // The size check keeps a missing or partial result from being read as a verdict.
    if (child.End == ChildEnd::Finished && child.Result.size() == sizeof(ChildVerdict)) {
        ChildVerdict verdict;
        std::memcpy(&verdict, child.Result.data(), sizeof verdict);
        SetRandomState(verdict.StateAfter);
        if (verdict.Raised)
            throw Exception(verdict.Error);
        validation.Outcome = verdict.Outcome;
        return validation;
    }

    validation.Unfinished =
        child.End == ChildEnd::Finished ? "ended without a verdict" : DescribeChildEnd(child, limitSeconds);
    PartFinding stopped;
    LastCall call{};
    if (child.LastWords.size() == sizeof call) {
        std::memcpy(&call, child.LastWords.data(), sizeof call);
        // Without a part in range, as with -1 in the sweep, stopped keeps its default part.
        if (call.Noted.Part >= 0 && call.Noted.Part < SuitePartCount())
            stopped.Part = call.Noted.Part;
    }
    validation.Outcome = ConcludeRun(stopped, startState);
    validation.CallKnown = call.Known;
    // Has to follow ConcludeRun, whose result replaces the whole Outcome.
    validation.Outcome.Case = call.Case;
    // A sweep case overrides the failing test, which sends DescribeIsolatedValidation to the
    // sweep's wording. The pointers are kept as numbers, for they are addresses in the child.
    if (call.Known && call.Noted.SweepCase >= 0) {
        validation.Outcome.FailingTest = SweepTestNumber;
        validation.Outcome.Sweep.Case = call.Noted.SweepCase;
        validation.Outcome.Sweep.Str1 = reinterpret_cast<std::uintptr_t>(call.Noted.Str1);
        validation.Outcome.Sweep.Str2 = reinterpret_cast<std::uintptr_t>(call.Noted.Str2);
    }
    return validation;
}

double ValidationTimeLimit(uint32_t workers)
{
    static double limit = 0;
    // The first call settles the limit; later calls get the same value without a new sample.
    if (limit > 0)
        return limit;
    if (ChildTimeLimitIsSet())
        return limit = ChildTimeLimit(0);
    // Every sixteenth part stands for the others: the parts of each test
    // are alike, and a sample costs a sixteenth of a run.
    constexpr int Stride = 16;
    static SuiteDraws draws;
    MakeSuiteDraws(0, draws);
    const auto start = std::chrono::steady_clock::now();
    PartFinding finding;
    // Only the time counts here; the results of the parts are not used.
    for (int part = 0; part < SuitePartCount(); part += Stride)
        PartPasses(ReferenceEntry(), draws, part, finding);
    const double sampled = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A sample of 0.05 s stands for 0.8 s on one thread, and so for 0.2 s on four usable workers.
    // The lower bound of 1 avoids a division by zero.
    return limit = ChildTimeLimit(sampled * Stride / std::max<uint32_t>(1, std::min(workers, UsableWorkerCount())));
}

std::string DescribeIsolatedValidation(const std::string& candidateName, const IsolatedValidation& validation)
{
    const ValidationOutcome& outcome = validation.Outcome;
    const ValidationCase& call = outcome.Case;
    // The two zeros fill the results, which the text for an unfinished run does not print.
    const FailedCheck arguments{call.Str1.View(), call.Str2.View(), call.SamePointer, call.MaxLen, 0, 0};
    if (validation.Unfinished.empty())
        return DescribeValidationOutcome(candidateName, outcome);
    if (outcome.FailingTest == SweepTestNumber)
        return DescribeUnfinishedSweepCase(candidateName, outcome.Sweep, "it " + validation.Unfinished);
    return DescribeUnfinishedRun(candidateName, outcome.FailingTest, validation.Unfinished,
                                 validation.CallKnown ? &arguments : nullptr);
}
