/*
 * Turns one candidate into one measurement record, by validation or by benchmark. Both ways read
 * the alignment digit, install the row's entry point through a scope guard and then branch on the
 * origin: a loaded row runs in a child process, any other row in this one. Exceptions from the
 * run, faults and runs without a verdict become the reason inside a failed record. The guard puts
 * the earlier function back on every way out, the early returns included.
 */
#include "runner/CandidateRuns.h"

#include "platform/Exceptions.h"
#include "runner/LoadedBenchmark.h"
#include "runner/SubBenchmarkRuns.h"
#include "runner/ValidationsAhead.h"

#include <ctime>

namespace {

// The row's entry point is the current candidate while a run lasts.
class CurrentCandidate {
public:
    // Earlier is filled before the body overwrites the global; the other way round the destructor
    // would restore the candidate itself.
    explicit CurrentCandidate(TStrLCompFunction entry) : Earlier(StrLCompFunction) { StrLCompFunction = entry; }
    ~CurrentCandidate() { StrLCompFunction = Earlier; }
    // A copy would write the earlier value back a second time, perhaps while another candidate is
    // current.
    CurrentCandidate(const CurrentCandidate&) = delete;
    CurrentCandidate& operator=(const CurrentCandidate&) = delete;

private:
    TStrLCompFunction Earlier;
};

// A processor fault also yields its signal and both addresses; for any other exception these three
// stay 0. The cast looks at the dynamic type, so callers need to catch only std::exception.
FailureReason ReasonOf(const std::exception& error, const char* subBenchmark = "")
{
    if (const auto* fault = dynamic_cast<const EProcessorFault*>(&error))
        return {fault->what(), fault->SignalNumber, fault->Address, fault->InstructionAddress, subBenchmark};
    return {error.what(), 0, 0, 0, subBenchmark};
}

// The failure report is empty when the candidate failed before the suite
// could say why.
MeasurementRecord FailedValidationRecord(const CandidateRow& candidate, const std::string& digit,
                                         const IsolatedValidation& validation, FailureReason reason)
{
    MeasurementRecord record =
        ValidationRecord(candidate.DisplayName, digit, std::time(nullptr), false, validation.Outcome.FailingTest,
                         DescribeIsolatedValidation(candidate.DisplayName, validation));
    record.Reason = std::move(reason);
    return record;
}

// A fault inside the candidate, or its process ending before the verdict,
// ends the validation as an exception would.
FailureReason UnfinishedReason(const IsolatedValidation& validation)
{
    const ValidationOutcome& outcome = validation.Outcome;
    // With 7 as the failing test the message reads "test 7 did not end".
    const std::string message = "test " + std::to_string(outcome.FailingTest) + " did not end";
    if (outcome.Faulted)
        return {message, outcome.Fault.Signal, outcome.Fault.Address, outcome.Fault.Instruction, ""};
    return {message, 0, 0, 0, ""};
}

}  // namespace

IsolatedValidation ValidateLoadedCandidate(TStrLCompFunction candidate, const RunnerSettings& settings)
{
    return ValidateInChildProcess(candidate, settings.ValidationWorkers, ValidationTimeLimit(settings.ValidationWorkers),
                                  settings.WhileWaiting);
}

MeasurementRecord ValidateCandidate(const CandidateRow& candidate, const RunnerSettings& settings)
{
    const std::string digit = AlignmentDigit(candidate.Entry);
    const CurrentCandidate current(candidate.Entry);
    IsolatedValidation validation;
    try {
        if (candidate.Origin == CandidateOrigin::Loaded)
            validation = ValidateLoadedCandidate(candidate.Entry, settings);
        else
            validation.Outcome = ValidateWithSuite(candidate.Entry, settings.ValidationWorkers);
    } catch (const std::exception& error) {
        // When the call threw, nothing was assigned, so the record is built from the validation as
        // it was initialised.
        return FailedValidationRecord(candidate, digit, validation, ReasonOf(error));
    }
    // Tested before Passed(), so that a run that broke off gets its reason; the plain failed check
    // below passes an empty one.
    if (validation.Outcome.Faulted || !validation.Unfinished.empty())
        return FailedValidationRecord(candidate, digit, validation, UnfinishedReason(validation));
    if (!validation.Outcome.Passed())
        return FailedValidationRecord(candidate, digit, validation, {});
    return ValidationRecord(candidate.DisplayName, digit, std::time(nullptr), true);
}

MeasurementRecord BenchmarkCandidate(const CandidateRow& candidate, const RunnerSettings& settings)
{
    const std::string digit = AlignmentDigit(candidate.Entry);
    const CurrentCandidate current(candidate.Entry);
    std::array<SubBenchmarkMeasurement, SubBenchmarksPerBenchmark> measured{};
    if (candidate.Origin == CandidateOrigin::Loaded) {
        // No candidate is passed along: the run finds it in StrLCompFunction, so the guard above
        // has to be in place first.
        LoadedBenchmark loaded = BenchmarkInChildProcess(settings.CounterFrequency, settings.WhileWaiting);
        if (!loaded.Reason.Empty()) {
            // The warning comes first because the reason is moved into the record right after it.
            if (settings.Warn)
                settings.Warn("The benchmark of " + candidate.DisplayName + " failed: " + loaded.Reason.Message);
            return FailedBenchmarkRecord(candidate.DisplayName, digit, std::time(nullptr), std::move(loaded.Reason));
        }
        measured = loaded.Measured;
    } else {
        int done = 0;
        try {
            MeasureSubBenchmarks(settings.CounterFrequency, measured, done);
        } catch (const std::exception& error) {
            // measured and done are declared outside the try so that this handler can still pass
            // on what was reached before the exception.
            return FailedBenchmarkRecord(candidate.DisplayName, digit, std::time(nullptr),
                                         ReasonOf(error, SubBenchmarkAfter(done)), measured, done);
        }
    }
    return BenchmarkRecord(candidate.DisplayName, digit, std::time(nullptr), settings.CounterFrequency, measured);
}
