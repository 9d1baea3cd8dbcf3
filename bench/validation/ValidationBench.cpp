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

#include "candidates/CandidateTable.h"
#include "candidates/RandomSource.h"
#include "candidates/StrLCompFunction.h"
#include "platform/PerformanceCounter.h"
#include "validation/ValidationSuite.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The results are dropped: the calls stay, as the compiler cannot see into
// either routine.
struct ReferenceAndCandidateCalls {
    static bool SameSign(const char* str1, const char* str2, uint32_t maxLen)
    {
        StrLComp(str1, str2, maxLen);
        StrLCompFunction(str1, str2, maxLen);
        return true;
    }
    static bool SelfEqual(const char* str, uint32_t maxLen)
    {
        StrLCompFunction(str, str, maxLen);
        return true;
    }
};

struct CandidateCallsOnly {
    static bool SameSign(const char* str1, const char* str2, uint32_t maxLen)
    {
        StrLCompFunction(str1, str2, maxLen);
        return true;
    }
    static bool SelfEqual(const char* str, uint32_t maxLen)
    {
        StrLCompFunction(str, str, maxLen);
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
    const int failing = RunValidationSuite();
    seconds = Seconds() - start;
    return failing == 0;
}

template <class Checks>
double BareCallSeconds(uint32_t randomState)
{
    SetRandomState(randomState);
    const double start = Seconds();
    for (TValidationTest test : ValidationTestTable<Checks>)
        test();
    return Seconds() - start;
}

struct PassTimes {
    double Suite = 1e300;
    double Bare = 1e300;
    double CandidateAlone = 1e300;
};

const char* const Implementations[] = {"StrLCompRTL_a", "StrLComp_XQZ_PAS_1_a", "StrLComp_XQZ_IA32_1_a"};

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
        const auto& table = CandidateTable();
        const auto row = std::find_if(table.begin(), table.end(),
                                      [name](const CandidateRow& r) { return std::strcmp(r.DisplayName, name) == 0; });
        StrLCompFunction = row->Entry;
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
    std::printf("validation overhead ratio: %.3f\n", worstRatio);
    return 0;
}
