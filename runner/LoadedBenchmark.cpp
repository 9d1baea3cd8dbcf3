/*
 * Times the current candidate's sub-benchmarks in a child process and turns whatever became of
 * that child into a LoadedBenchmark. The child fills a flat verdict and sends it as bytes; the
 * parent takes it over only when the child finished and the size matches. The time limit is worked
 * out at the first call and kept for later ones.
 */
#include "runner/LoadedBenchmark.h"

#include "benchmark/BenchmarkSettings.h"
#include "candidates/CandidateTable.h"
#include "candidates/RandomSource.h"
#include "candidates/StrLCompFunction.h"
#include "platform/ChildProcess.h"
#include "platform/Exceptions.h"
#include "runner/SubBenchmarkRuns.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <type_traits>

namespace {

// About how long the three sub-benchmarks of the reference take: one
// repetition of each workload timed, scaled to the repetitions of a run.
// The source and the current candidate are left as they were.
double ReferenceBenchmarkSeconds(int64_t counterFrequency)
{
    const uint32_t state = RandomState();
    const TStrLCompFunction current = StrLCompFunction;
    BenchmarkSettings once = ActiveBenchmarkSettings;
    // The larger count scales the whole quick pass: with 5 and 20 repetitions, a pass of 2 seconds
    // counts as 40. The 1 keeps settings of zero from giving a time of 0.
    const int32_t repetitions = std::max({once.FixedTableRepetitions, once.RandomTableRepetitions, 1});
    once.FixedTableRepetitions = once.RandomTableRepetitions = 1;
    StrLCompFunction = ReferenceEntry();
    const auto start = std::chrono::steady_clock::now();
    try {
        const ScopedBenchmarkSettings quick(once);
        std::array<SubBenchmarkMeasurement, SubBenchmarksPerBenchmark> measured;
        int done = 0;
        MeasureSubBenchmarks(counterFrequency, measured, done);
    } catch (...) {
        // The limit is found all the same; the candidate's own run says
        // what goes wrong.
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Reached after a failure too, since the catch above swallows it, so candidate and random
    // state are put back either way.
    StrLCompFunction = current;
    SetRandomState(state);
    return seconds * repetitions;
}

// What the benchmark's child hands back.
struct BenchmarkVerdict {
    std::array<SubBenchmarkMeasurement, SubBenchmarksPerBenchmark> Measured;
    uint32_t StateAfter;
    bool Raised;
    int Done;  // sub-benchmarks that ended before the failure
    int Signal;
    uint64_t Address;
    uint64_t Instruction;
    char Error[512];
};
// The verdict crosses the process border as raw bytes, so no member may own memory as a
// std::string does; hence the fixed Error array.
static_assert(std::is_trivially_copyable_v<BenchmarkVerdict>);

void Keep(char (&kept)[512], const char* text)
{
    // Copies at most 511 characters; the last byte stays zero because the verdict is cleared
    // before the child measures.
    std::strncpy(kept, text, sizeof kept - 1);
}

}  // namespace

LoadedBenchmark BenchmarkInChildProcess(int64_t counterFrequency, const std::function<void()>& whileWaiting)
{
    static double seconds = 0;
    // Zero means not worked out yet. The reference is timed only when no limit has been set.
    if (seconds == 0)
        seconds = ChildTimeLimit(ChildTimeLimitIsSet() ? 0 : ReferenceBenchmarkSeconds(counterFrequency));
    static BenchmarkVerdict verdict;
    const ChildOutcome child = RunInChildProcess(
        [counterFrequency] {
            verdict = {};
            try {
                MeasureSubBenchmarks(counterFrequency, verdict.Measured, verdict.Done);
            } catch (const EProcessorFault& fault) {
                // Only a processor fault has a signal and addresses to tell; for other exceptions
                // these stay 0 from the clearing.
                verdict.Raised = true;
                verdict.Signal = fault.SignalNumber;
                verdict.Address = fault.Address;
                verdict.Instruction = fault.InstructionAddress;
                Keep(verdict.Error, fault.what());
            } catch (const std::exception& error) {
                verdict.Raised = true;
                Keep(verdict.Error, error.what());
            }
            // Taken after a failure as well, so that the parent's draws go on from where the
            // child's stopped.
            verdict.StateAfter = RandomState();
            SendToParent(&verdict, sizeof verdict);
        },
        seconds, whileWaiting);
    LoadedBenchmark benchmark;
    if (child.End != ChildEnd::Finished) {
        benchmark.Reason.Message = "it " + DescribeChildEnd(child, seconds);
    } else if (child.Result.size() != sizeof verdict) {
        // A loaded candidate can end the process by itself before the verdict is sent. Here, as in
        // the branch above, the parent's random state stays as it was.
        benchmark.Reason.Message = "it ended without its times";
    } else {
        std::memcpy(&verdict, child.Result.data(), sizeof verdict);
        SetRandomState(verdict.StateAfter);
        benchmark.Measured = verdict.Measured;
        // Times that ended before the failure are kept. Done is then the index of the one that
        // failed: 1 names the second.
        if (verdict.Raised)
            benchmark.Reason = {verdict.Error, verdict.Signal, verdict.Address, verdict.Instruction,
                                SubBenchmarkAfter(verdict.Done)};
    }
    return benchmark;
}
