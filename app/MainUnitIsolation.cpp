// The user's own candidates run in a child process, validation and
// benchmark alike: a candidate that hangs or ends its process costs a
// "Failed" line, never the tool. The built-ins run here, as they always have.
#include "app/MainUnit.h"

#include "benchmark/BenchmarkSettings.h"
#include "benchmark/SubBenchmarks.h"
#include "candidates/CandidateTable.h"
#include "candidates/RandomSource.h"
#include "candidates/StrLCompFunction.h"
#include "platform/ChildProcess.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <type_traits>

namespace {

std::array<SubBenchmarkMeasurement, 3> TimeSubBenchmarks(int64_t counterFrequency)
{
    std::array<SubBenchmarkMeasurement, 3> measured{};
    const SubBenchmarkId ids[] = {SubBenchmarkId::Benchmark1, SubBenchmarkId::Benchmark2,
                                  SubBenchmarkId::Benchmark3};
    for (std::size_t i = 0; i < measured.size(); ++i) {
        measured[i].Runs = TimeSubBenchmark(ids[i], ActiveBenchmarkSettings);
        measured[i].CallsPerRun = CallsPerTimedRun(ids[i], ActiveBenchmarkSettings);
        measured[i].ScaledTime = ScaleKeptCount(ids[i], measured[i].Runs.KeptCount, counterFrequency);
    }
    return measured;
}

// About how long the three sub-benchmarks of the reference take: one
// repetition of each workload timed, scaled to the repetitions of a run.
// The source and the current candidate are left as they were.
double ReferenceBenchmarkSeconds(int64_t counterFrequency)
{
    const uint32_t state = RandomState();
    const TStrLCompFunction current = StrLCompFunction;
    BenchmarkSettings once = ActiveBenchmarkSettings;
    const int32_t repetitions = std::max({once.FixedTableRepetitions, once.RandomTableRepetitions, 1});
    once.FixedTableRepetitions = once.RandomTableRepetitions = 1;
    StrLCompFunction = ReferenceEntry();
    const auto start = std::chrono::steady_clock::now();
    try {
        const ScopedBenchmarkSettings quick(once);
        TimeSubBenchmarks(counterFrequency);
    } catch (...) {
        // The limit is found all the same; the candidate's own run says
        // what goes wrong.
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    StrLCompFunction = current;
    SetRandomState(state);
    return seconds * repetitions;
}

// What the benchmark's child hands back.
struct BenchmarkVerdict {
    std::array<SubBenchmarkMeasurement, 3> Measured;
    uint32_t StateAfter;
    bool Raised;
    char Error[512];
};
static_assert(std::is_trivially_copyable_v<BenchmarkVerdict>);

}  // namespace

bool TMainForm::SelectedCandidateIsLoaded() const
{
    const int index = FunctionSelectionRadioGroup.ItemIndex();
    return index >= 0 && static_cast<std::size_t>(index) < CandidateTable().size() &&
           CandidateTable()[static_cast<std::size_t>(index)].Origin == CandidateOrigin::Loaded;
}

IsolatedValidation TMainForm::ValidateInChildProcess(TStrLCompFunction candidate)
{
    return ::ValidateInChildProcess(candidate, ValidationWorkers, ValidationTimeLimit(ValidationWorkers),
                                    [this] { Repaint(); });
}

std::array<SubBenchmarkMeasurement, 3> TMainForm::BenchmarkInChildProcess(const std::string& name)
{
    static double seconds = 0;
    const int64_t frequency = CounterFrequency;
    if (seconds == 0)
        seconds = ChildTimeLimit(ChildTimeLimitIsSet() ? 0 : ReferenceBenchmarkSeconds(frequency));
    static BenchmarkVerdict verdict;
    const ChildOutcome child = RunInChildProcess(
        [frequency] {
            verdict = {};
            try {
                verdict.Measured = TimeSubBenchmarks(frequency);
            } catch (const std::exception& error) {
                verdict.Raised = true;
                std::strncpy(verdict.Error, error.what(), sizeof verdict.Error - 1);
            }
            verdict.StateAfter = RandomState();
            SendToParent(&verdict, sizeof verdict);
        },
        seconds, [this] { Repaint(); });
    std::string why;
    if (child.End != ChildEnd::Finished)
        why = "it " + DescribeChildEnd(child, seconds);
    else if (child.Result.size() != sizeof verdict)
        why = "it ended without its times";
    if (why.empty()) {
        std::memcpy(&verdict, child.Result.data(), sizeof verdict);
        SetRandomState(verdict.StateAfter);
        if (!verdict.Raised)
            return verdict.Measured;
        why = verdict.Error;
    }
    ShowWarning("The benchmark of " + name + " failed: " + why);
    throw Exception(why);
}

void TMainForm::WarnIfValidationFails(std::size_t row)
{
    const CandidateRow& candidate = CandidateTable()[row];
    // A check on the side: the benchmark's strings stay those of a batch
    // without it.
    const uint32_t state = RandomState();
    IsolatedValidation validation;
    try {
        validation = ValidateInChildProcess(candidate.Entry);
    } catch (const std::exception& error) {
        SetRandomState(state);
        ShowWarning(candidate.DisplayName + " could not be validated (" + error.what() + "); it is benchmarked all the same");
        return;
    }
    SetRandomState(state);
    if (!validation.Passed())
        ShowWarning(DescribeIsolatedValidation(candidate.DisplayName, validation) + "; it is benchmarked all the same");
}
