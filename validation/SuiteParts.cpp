/*
 * Turns the suite's tests into one run of numbered parts, checks single parts under a fault guard
 * and builds the run's outcome from the first failing one. A compile-time layout maps a part
 * number to its test and to that test's slice of the draws, which are all made beforehand, so a
 * part can be checked without running those before it. A failing part's finding can go through a
 * recheck on the calling thread, and concluding the run then replays the draws to set the
 * process-wide source.
 */
#include "validation/SuiteParts.h"

#include "candidates/RandomSource.h"
#include "platform/Exceptions.h"
#include "platform/FaultGuard.h"
#include "validation/CallsInFlight.h"

namespace {

// Where each test's parts and draws start.
struct SuiteLayout {
    // The extra last entry is the total number of parts; it also ends the search in TestOf.
    int FirstPart[ValidationTestCount + 1] = {};
    int FirstDraw[ValidationTestCount] = {};

    constexpr SuiteLayout()
    {
        int draws = 0;
        for (int test = 0; test < ValidationTestCount; ++test) {
            FirstPart[test + 1] = FirstPart[test] + ValidationTests[test].Parts;
            FirstDraw[test] = draws;
            draws += ValidationTests[test].Draws;
        }
    }

    // Needs 0 <= part < the total, or the walk leaves the array. If the first two tests have six
    // parts each, FirstPart begins 0, 6, 12: part 5 gives test 0 and part 6 gives test 1.
    constexpr int TestOf(int part) const
    {
        int test = 0;
        while (FirstPart[test + 1] <= part)
            ++test;
        return test;
    }
};

constexpr SuiteLayout Layout;

// Keeps every call's inputs before it makes the call, so that a fault leaves
// the inputs of the faulting call behind; far slower than the suite's own
// checks, so only a failing part is checked with it again.
class InputKeepingChecks {
public:
    InputKeepingChecks(TStrLCompFunction candidate, ValidationCase& kept) : Candidate(candidate), Kept(kept) {}

    bool SameSign(const char* str1, const char* str2, uint32_t maxLen) const
    {
        // The reference runs first, so its result is already kept if the candidate faults.
        const int32_t expected = QuickStrLComp(str1, str2, maxLen);
        Keep(str1, str2, maxLen, expected);
        Kept.CandidateResult = Candidate(str1, str2, maxLen);
        return Sign(Kept.CandidateResult) == Sign(expected);
    }

    // Stricter than SameSign: a string against itself must give exactly 0, so no reference call is
    // needed.
    bool SelfEqual(const char* str, uint32_t maxLen) const
    {
        Keep(str, str, maxLen, 0);
        Kept.CandidateResult = Candidate(str, str, maxLen);
        return Kept.CandidateResult == 0;
    }

private:
    void Keep(const char* str1, const char* str2, uint32_t maxLen, int32_t expected) const
    {
        KeepValidationString(Kept.Str1, str1);
        KeepValidationString(Kept.Str2, str2);
        // Str1 and Str2 are kept separately, so that both arguments were one pointer has to be
        // noted on its own.
        Kept.SamePointer = str1 == str2;
        Kept.MaxLen = maxLen;
        Kept.ReferenceResult = expected;
    }

    TStrLCompFunction Candidate;
    ValidationCase& Kept;
};

// The tests' draws fill SuiteDraws exactly, so each test's slice lies inside the array.
static_assert(Layout.FirstDraw[ValidationTestCount - 1] + ValidationTests.back().Draws == ValidationDrawCount);

// The outcome of the run whose first failing part is `first`, and the state
// of a source in `startState` after the draws such a run takes.
ValidationOutcome OutcomeOf(const PartFinding& first, uint32_t startState, uint32_t& stateAfter)
{
    ValidationOutcome outcome;
    int taken = ValidationDrawCount;
    if (first.Part != INT_MAX) {
        const int test = Layout.TestOf(first.Part);
        outcome.FailingTest = test + 1;
        outcome.Faulted = first.Faulted;
        outcome.Fault = first.Fault;
        outcome.Case = first.Case;
        outcome.FaultInputsKnown = first.Faulted && first.InputsKept;
        outcome.NotReproducedOnOneThread = first.NotReproduced;
        // Earlier tests count with all their draws, the failing one only with those taken by its
        // failing part, whose number is made relative to the test.
        taken = Layout.FirstDraw[test] + ValidationTests[test].DrawsTakenBy(first.Part - Layout.FirstPart[test]);
    }
    stateAfter = startState;
    for (int draw = 0; draw < taken; ++draw)
        RandomDrawFrom(stateAfter, ValidationDrawRange);
    return outcome;
}

}  // namespace

int SuitePartCount()
{
    return Layout.FirstPart[ValidationTestCount];
}

int FirstPartOf(int test)
{
    return Layout.FirstPart[test];
}

int FirstDrawOf(int test)
{
    return Layout.FirstDraw[test];
}

// The state is passed by value: the caller's source does not move.
uint32_t MakeSuiteDraws(uint32_t state, SuiteDraws& draws)
{
    for (unsigned char& draw : draws)
        draw = static_cast<unsigned char>(RandomDrawFrom(state, ValidationDrawRange));
    return state;
}

bool PartPasses(TStrLCompFunction candidate, const SuiteDraws& draws, int part, PartFinding& finding,
                CallRules rules)
{
    const int test = Layout.TestOf(part);
    // Set only when the part returns normally, so a fault or another exception leaves it false.
    bool passed = false;
    calls_in_flight::Part = part;
    try {
        FaultGuarded([&] {
            const unsigned char* const testDraws = draws + Layout.FirstDraw[test];
            const int testPart = part - Layout.FirstPart[test];
            if (rules == CallRules::Checked)
                passed = ValidationTestTable<RuleCheckingValidationChecks>[test].RunPart(
                    RuleCheckingValidationChecks(candidate, finding.Case), testDraws, testPart);
            else
                passed = ValidationTests[test].RunPart(ValidationChecks(candidate, finding.Case), testDraws, testPart);
        });
    } catch (const EProcessorFault& fault) {
        finding.Faulted = true;
        finding.Fault = {fault.SignalNumber, fault.Address, fault.InstructionAddress};
    } catch (...) {
        finding.Error = std::current_exception();
    }
    // Reached on every path, since both handlers swallow what they catch.
    calls_in_flight::Part = -1;
    // A passing part leaves Part at INT_MAX, which the other functions read as no failure.
    if (!passed)
        finding.Part = part;
    return passed;
}

void RecheckOnThisThread(TStrLCompFunction candidate, const SuiteDraws& draws, PartFinding& first,
                         bool foundOnWorkers, CallRules rules)
{
    // An error is not checked again; ConcludeRun raises it.
    if (first.Part == INT_MAX || first.Error)
        return;
    if (!first.Faulted) {
        PartFinding again;
        // Runs the part again only if workers found the failure. The second finding is dropped, so
        // the first one's case stays.
        first.NotReproduced = foundOnWorkers && PartPasses(candidate, draws, first.Part, again, rules);
        return;
    }
    const int test = Layout.TestOf(first.Part);
    ValidationCase kept{};
    bool faulted = false;
    calls_in_flight::Part = first.Part;
    try {
        FaultGuarded([&] {
            const InputKeepingChecks checks(candidate, kept);
            ValidationTestTable<InputKeepingChecks>[test].RunPart(checks, draws + Layout.FirstDraw[test],
                                                                  first.Part - Layout.FirstPart[test]);
        });
    } catch (const EProcessorFault&) {
        faulted = true;
    }
    calls_in_flight::Part = -1;
    // Only a second fault replaces the case. Otherwise the first fault's details stay and
    // InputsKept remains false, even if the part now fails without faulting.
    if (faulted) {
        first.Case = kept;
        first.InputsKept = true;
    } else {
        first.NotReproduced = foundOnWorkers;
    }
}

ValidationOutcome ConcludeRun(const PartFinding& first, uint32_t startState)
{
    uint32_t stateAfter = startState;
    const ValidationOutcome outcome = OutcomeOf(first, startState, stateAfter);
    // Comes before the rethrow, so the source has moved on even when the run ends in an exception.
    SetRandomState(stateAfter);
    if (first.Error)
        std::rethrow_exception(first.Error);
    return outcome;
}
