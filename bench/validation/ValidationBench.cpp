// Measures what the validation suite's judging costs, and how much sooner
// it runs on every usable processor.
//
//   bench_validation [passes]      suite passes per implementation, default 2
//
// Overhead: the suite's tests on one worker against the same candidate
// calls made from the suite's own loops with the judging taken out, on one
// processor, in rounds of one test each in which the suite's parts and two
// bare passes take turns (see bench/PairedRounds.h); a pass of the suite is
// fifteen such rounds. The bare loops make the very calls a run makes: the
// same strings (the draws are the same), the reference call of every sign
// check followed by the candidate call, and the candidate call of every
// self check, but they compare no result and never stop early. A test takes
// up to some seconds, so its involuntary switches are many and harmless:
// every round counts.
//
// Speed-up: per implementation the wall time of one run on all workers
// against one worker and against the candidate's calls alone, and "Validate
// All" (the eight non-reference copies side by side) against the candidate
// calls of its slowest copy.
//
// Sweep: the processor time that the sweep after the fifteen tests takes
// for each implementation on the pinned processor, on one worker; the line
// "sweep time per candidate: X s" gives it for StrLComp_XQZ_PAS_1_a, the
// slowest of the built-ins on the sweep's strings.
//
// Last lines: "validation speed-up: X" (the worst single-run speed-up),
// "validation noise floor: F" and "validation overhead ratio: X", the
// largest over the implementations of the noise floor and of the median of
// the paired suite/bare ratios; X within F of 1.00 is an overhead this
// machine cannot see.

#include "bench/PairedRounds.h"

#include "candidates/CandidateTable.h"
#include "candidates/QuickStrLComp.h"
#include "candidates/RandomSource.h"
#include "platform/KernelCounters.h"
#include "platform/PerformanceCounter.h"
#include "platform/WorkerPool.h"
#include "validation/SuiteParts.h"
#include "validation/Sweep.h"
#include "validation/ValidationBatch.h"
#include "validation/ValidationSuite.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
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
        std::fprintf(stderr, "bench_validation: the clock cannot be read\n");
        std::exit(1);
    }
    return static_cast<double>(count) / 1e9;
}

// One test's parts as a run on one worker checks them; `passed` turns false
// when one fails.
double SuiteTestSeconds(TStrLCompFunction candidate, const SuiteDraws& draws, int test, bool& passed)
{
    const double start = Seconds();
    PartFinding finding;
    for (int part = 0; part < ValidationTests[test].Parts; ++part)
        passed = PartPasses(candidate, draws, FirstPartOf(test) + part, finding) && passed;
    return Seconds() - start;
}

template <class Checks>
double BareTestSeconds(TStrLCompFunction candidate, const SuiteDraws& draws, int test)
{
    const double start = Seconds();
    const Checks checks{candidate};
    const TValidationTest<Checks>& bare = ValidationTestTable<Checks>[test];
    for (int part = 0; part < bare.Parts; ++part)
        bare.RunPart(checks, draws + FirstDrawOf(test), part);
    return Seconds() - start;
}

// The draws are made as the suite makes them, before the first check.
template <class Checks>
double BareCallSeconds(TStrLCompFunction candidate, uint32_t randomState)
{
    const double start = Seconds();
    SuiteDraws draws;
    MakeSuiteDraws(randomState, draws);
    for (int test = 0; test < ValidationTestCount; ++test)
        BareTestSeconds<Checks>(candidate, draws, test);
    return Seconds() - start;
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

std::vector<TStrLCompFunction> NonReferenceCopies()
{
    std::vector<TStrLCompFunction> copies;
    for (std::size_t index = FirstNonReferenceCandidate(); index < CandidateTable().size(); ++index)
        copies.push_back(CandidateTable()[index].Entry);
    return copies;
}

// "Validate All": the non-reference copies side by side, as the window
// runs them.
bool ValidateAllSeconds(uint32_t workers, uint32_t randomState, double& seconds)
{
    SetRandomState(randomState);
    const double start = Seconds();
    const std::vector<TStrLCompFunction> copies = NonReferenceCopies();
    ValidationBatch batch(copies, workers);
    bool passed = true;
    for (TStrLCompFunction copy : copies)
        passed = batch.Next(copy).Passed() && passed;
    seconds = Seconds() - start;
    return passed;
}

const char* const Implementations[] = {"StrLCompRTL_a", "StrLComp_XQZ_PAS_1_a", "StrLComp_XQZ_IA32_1_a"};

TStrLCompFunction EntryOf(const char* name)
{
    const auto& table = CandidateTable();
    return std::find_if(table.begin(), table.end(), [name](const CandidateRow& r) { return r.DisplayName == name; })
        ->Entry;
}

struct Overhead {
    double Ratio = 0;
    double NoiseFloor = 0;
    double SweepSeconds = 0;  // StrLComp_XQZ_PAS_1_a's
};

const char* const SweptImplementation = "StrLComp_XQZ_PAS_1_a";

// The sweep's processor time on this thread; negative when it fails.
double SweepSeconds(TStrLCompFunction candidate)
{
    const int64_t start = ThreadCpuNanoseconds();
    const bool passed = !RunSweep(candidate, 1).Failed();
    const double seconds = static_cast<double>(ThreadCpuNanoseconds() - start) / 1e9;
    return passed ? seconds : -1;
}

// The overhead lines, on the processor the caller is bound to; false when
// a copy fails validation.
bool MeasureOverhead(int passes, Overhead& worst)
{
    std::printf("pinned to processor %d, %d passes of the suite per implementation, a round per test\n",
                CurrentProcessorNumber(), passes);
    for (const char* name : Implementations) {
        const TStrLCompFunction candidate = EntryOf(name);
        SuiteDraws draws;
        MakeSuiteDraws(RandomState(), draws);
        bool passed = true;
        double suite = 0, bare = 0;
        PairedRatios ratios;
        RunRounds(
            passes * ValidationTestCount, ratios,
            [&](int round) -> PassTime {
                const double seconds = SuiteTestSeconds(candidate, draws, round % ValidationTestCount, passed);
                suite += seconds;
                return seconds;
            },
            [&](int round) -> PassTime {
                const double seconds =
                    BareTestSeconds<ReferenceAndCandidateCalls>(candidate, draws, round % ValidationTestCount);
                bare += seconds;
                return seconds;
            });
        if (!passed) {
            std::fprintf(stderr, "bench_validation: %s fails validation\n", name);
            return false;
        }
        const Overhead overhead{SampleMedian(ratios.Overhead), NoiseFloor(ratios.Noise)};
        worst.Ratio = std::max(worst.Ratio, overhead.Ratio);
        worst.NoiseFloor = std::max(worst.NoiseFloor, overhead.NoiseFloor);
        std::printf("%-22s suite %8.3f s  bare calls %8.3f s  ratio %.4f  noise %.4f\n", name, suite / passes,
                    bare / (2 * passes), overhead.Ratio, overhead.NoiseFloor);
        const double sweep = SweepSeconds(candidate);
        if (sweep < 0) {
            std::fprintf(stderr, "bench_validation: %s fails the sweep\n", name);
            return false;
        }
        if (std::string(name) == SweptImplementation)
            worst.SweepSeconds = sweep;
        std::printf("%-22s sweep %8.3f s of processor time\n", name, sweep);
        std::fflush(stdout);
    }
    return true;
}

// Prints the speed-up lines; returns the worst single-run speed-up, or a
// negative number when a run failed.
double PrintSpeedUps()
{
    const uint32_t workers = UsableWorkerCount();
    std::printf("on %u workers:\n", static_cast<unsigned>(workers));
    const uint32_t randomState = RandomState();
    double worstSpeedUp = 1e300;
    for (const char* name : Implementations) {
        const TStrLCompFunction candidate = EntryOf(name);
        double all = 0, one = 0;
        if (!ValidateSeconds(candidate, workers, randomState, all) ||
            !ValidateSeconds(candidate, 1, randomState, one))
            return -1;
        worstSpeedUp = std::min(worstSpeedUp, one / all);
        std::printf("%-22s all workers %8.3f s  one worker %8.3f s  speed-up %6.2f  (candidate calls alone %8.3f s)\n",
                    name, all, one, one / all, BareCallSeconds<CandidateCallsOnly>(candidate, randomState));
        std::fflush(stdout);
    }
    double slowestCalls = 0;
    for (const TStrLCompFunction copy : NonReferenceCopies())
        slowestCalls = std::max(slowestCalls, BareCallSeconds<CandidateCallsOnly>(copy, randomState));
    double all = 0;
    if (!ValidateAllSeconds(workers, randomState, all))
        return -1;
    std::printf("Validate All           all workers %8.3f s  slowest copy's calls alone %8.3f s  ratio %.3f\n", all,
                slowestCalls, all / slowestCalls);
    return worstSpeedUp;
}

}  // namespace

int main(int argc, char** argv)
{
    const int passes = argc > 1 ? std::atoi(argv[1]) : 2;
    if (argc > 2 || passes < 1) {
        std::fprintf(stderr, "usage: %s [passes, at least 1]\n", argv[0]);
        return 2;
    }
    Overhead worst;
    bool measured = false;
    if (RunPinned([passes, &worst, &measured] { measured = MeasureOverhead(passes, worst); }) < 0) {
        std::fprintf(stderr, "bench_validation: no processor could be bound\n");
        return 1;
    }
    if (!measured)
        return 1;
    const double speedUp = PrintSpeedUps();
    if (speedUp < 0) {
        std::fprintf(stderr, "bench_validation: a built-in copy fails validation on several workers\n");
        return 1;
    }
    std::printf("validation speed-up: %.2f\n", speedUp);
    std::printf("validation noise floor: %.4f\n", worst.NoiseFloor);
    std::printf("sweep time per candidate: %.3f s\n", worst.SweepSeconds);
    std::printf("validation overhead ratio: %.4f\n", worst.Ratio);
    return 0;
}
