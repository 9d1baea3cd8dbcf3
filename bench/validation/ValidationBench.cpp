// Times one full validation run per implementation against the same
// candidate calls made from the suite's own loops with the judging taken
// out, and prints what the judging costs as a ratio.
//
// The bare loops make the very calls a run makes: the same strings (the
// pseudo-random source is put back to the same state before each pass),
// the reference call of every sign check followed by the candidate call,
// and the candidate call of every self check, but compare no result and
// never stop early. A pass of the candidate calls alone is timed as well,
// to show how much of a run the reference comparison takes. Each pass is
// repeated (three times, or as often as the one argument says) and the
// fastest time of each kind counts, as a loaded machine only ever slows
// a pass down.
//
// Then the same suite on every usable processor: per implementation the
// wall time of one run on all workers against one worker and against the
// candidate's calls alone, and "Validate All" (the eight non-reference
// copies side by side) against the candidate calls of its slowest copy.
// The worst single-run speed-up is printed on a line of its own.

#include "candidates/CandidateTable.h"
#include "candidates/RandomSource.h"
#include "candidates/StrLCompFunction.h"
#include "candidates/QuickStrLComp.h"
#include "platform/PerformanceCounter.h"
#include "platform/WorkerPool.h"
#include "validation/ValidationBatch.h"
#include "validation/ValidationSuite.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The results are dropped: the calls stay, as the compiler cannot see into
// either routine.
struct ReferenceAndCandidateCalls {
    TStrLCompFunction Candidate;
    bool SameSign(const char* str1, const char* str2, uint32_t maxLen) const
    {
        QuickStrLComp(str1, str2, maxLen);
        Candidate(str1, str2, maxLen);
        return true;
    }
    bool SelfEqual(const char* str, uint32_t maxLen) const
    {
        Candidate(str, str, maxLen);
        return true;
    }
};

struct CandidateCallsOnly {
    TStrLCompFunction Candidate;
    bool SameSign(const char* str1, const char* str2, uint32_t maxLen) const
    {
        Candidate(str1, str2, maxLen);
        return true;
    }
    bool SelfEqual(const char* str, uint32_t maxLen) const
    {
        Candidate(str, str, maxLen);
        return true;
    }
};

double Seconds()
{
    int64_t count = 0;
    if (!QueryPerformanceCounter(count)) {
        std::fprintf(stderr, "the clock cannot be read\n");
        std::exit(2);
    }
    return static_cast<double>(count) / 1e9;
}

// One validation run of the current candidate; false when it fails.
bool SuiteSeconds(uint32_t randomState, double& seconds)
{
    SetRandomState(randomState);
    const double start = Seconds();
    const bool passed = RunValidationSuite(StrLCompFunction).Passed();
    seconds = Seconds() - start;
    return passed;
}

// The draws are made as the suite makes them, before the first check.
template <class Checks>
double BareCallSeconds(uint32_t randomState)
{
    SetRandomState(randomState);
    const double start = Seconds();
    unsigned char draws[ValidationDrawCount];
    for (unsigned char& draw : draws)
        draw = static_cast<unsigned char>(RandomDraw(ValidationDrawRange));
    const Checks checks{StrLCompFunction};
    const unsigned char* testDraws = draws;
    for (const TValidationTest<Checks>& test : ValidationTestTable<Checks>) {
        for (int part = 0; part < test.Parts; ++part)
            test.RunPart(checks, testDraws, part);
        testDraws += test.Draws;
    }
    return Seconds() - start;
}

struct PassTimes {
    double Suite = 1e300;
    double Bare = 1e300;
    double CandidateAlone = 1e300;
};

const char* const Implementations[] = {"StrLCompRTL_a", "StrLComp_XQZ_PAS_1_a", "StrLComp_XQZ_IA32_1_a"};

TStrLCompFunction EntryOf(const char* name)
{
    const auto& table = CandidateTable();
    const auto row = std::find_if(table.begin(), table.end(),
                                  [name](const CandidateRow& r) { return r.DisplayName == name; });
    return row->Entry;
}

// One validation run of `candidate` on `workers` workers; false when it fails.
bool ValidateSeconds(TStrLCompFunction candidate, uint32_t workers, uint32_t randomState, double& seconds)
{
    SetRandomState(randomState);
    const double start = Seconds();
    const bool passed = RunValidationSuite(candidate, workers).Passed();
    seconds = Seconds() - start;
    return passed;
}

// "Validate All": the non-reference copies side by side, as the window
// runs them.
bool ValidateAllSeconds(uint32_t workers, uint32_t randomState, double& seconds)
{
    SetRandomState(randomState);
    const double start = Seconds();
    std::vector<TStrLCompFunction> copies;
    for (std::size_t index = FirstNonReferenceCandidate(); index < CandidateTable().size(); ++index)
        copies.push_back(CandidateTable()[index].Entry);
    ValidationBatch batch(copies, workers);
    bool passed = true;
    for (TStrLCompFunction copy : copies)
        passed = batch.Next(copy).Passed() && passed;
    seconds = Seconds() - start;
    return passed;
}

// Prints the speed-up lines; returns the worst single-run speed-up, or a
// negative number when a run failed.
double PrintSpeedUps(int repetitions)
{
    const uint32_t workers = UsableWorkerCount();
    std::printf("on %u workers:\n", static_cast<unsigned>(workers));
    double worstSpeedUp = 1e300;
    const uint32_t randomState = RandomState();
    for (const char* name : Implementations) {
        StrLCompFunction = EntryOf(name);
        double all = 1e300, one = 1e300, calls = 1e300;
        for (int repetition = 0; repetition < repetitions; ++repetition) {
            double seconds = 0;
            if (!ValidateSeconds(StrLCompFunction, workers, randomState, seconds))
                return -1;
            all = std::min(all, seconds);
            if (!ValidateSeconds(StrLCompFunction, 1, randomState, seconds))
                return -1;
            one = std::min(one, seconds);
            calls = std::min(calls, BareCallSeconds<CandidateCallsOnly>(randomState));
        }
        worstSpeedUp = std::min(worstSpeedUp, one / all);
        std::printf("%-22s all workers %8.3f s  one worker %8.3f s  speed-up %6.2f  (candidate calls alone %8.3f s)\n",
                    name, all, one, one / all, calls);
        std::fflush(stdout);
    }
    double all = 1e300, slowestCalls = 0;
    for (std::size_t index = FirstNonReferenceCandidate(); index < CandidateTable().size(); ++index) {
        StrLCompFunction = CandidateTable()[index].Entry;
        double calls = 1e300;
        for (int repetition = 0; repetition < repetitions; ++repetition)
            calls = std::min(calls, BareCallSeconds<CandidateCallsOnly>(randomState));
        slowestCalls = std::max(slowestCalls, calls);
    }
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        double seconds = 0;
        if (!ValidateAllSeconds(workers, randomState, seconds))
            return -1;
        all = std::min(all, seconds);
    }
    std::printf("Validate All           all workers %8.3f s  slowest copy's calls alone %8.3f s  ratio %.3f\n", all,
                slowestCalls, all / slowestCalls);
    return worstSpeedUp;
}

}  // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 3;
    if (argc > 2 || repetitions < 1) {
        std::fprintf(stderr, "usage: %s [repetitions, at least 1]\n", argv[0]);
        return 2;
    }
    double worstRatio = 0;
    for (const char* name : Implementations) {
        StrLCompFunction = EntryOf(name);
        const uint32_t randomState = RandomState();

        PassTimes best;
        for (int repetition = 0; repetition < repetitions; ++repetition) {
            double suite = 0;
            if (!SuiteSeconds(randomState, suite)) {
                std::fprintf(stderr, "%s fails validation\n", name);
                return 1;
            }
            best.Suite = std::min(best.Suite, suite);
            best.Bare = std::min(best.Bare, BareCallSeconds<ReferenceAndCandidateCalls>(randomState));
            best.CandidateAlone = std::min(best.CandidateAlone, BareCallSeconds<CandidateCallsOnly>(randomState));
        }

        const double ratio = best.Suite / best.Bare;
        worstRatio = std::max(worstRatio, ratio);
        std::printf("%-22s suite %8.3f s  bare calls %8.3f s  ratio %.3f  (candidate calls alone %8.3f s)\n", name,
                    best.Suite, best.Bare, ratio, best.CandidateAlone);
        std::fflush(stdout);
    }
    const double speedUp = PrintSpeedUps(repetitions);
    if (speedUp < 0) {
        std::fprintf(stderr, "a built-in copy fails validation on several workers\n");
        return 1;
    }
    std::printf("validation speed-up: %.2f\n", speedUp);
    std::printf("validation overhead ratio: %.3f\n", worstRatio);
    return 0;
}
