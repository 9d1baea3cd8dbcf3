#include "validation/Sweep.h"

#include "candidates/CheckedCall.h"
#include "platform/Exceptions.h"
#include "platform/FaultGuard.h"
#include "platform/GuardedPages.h"
#include "platform/WorkerPool.h"
#include "validation/CallsInFlight.h"
#include "validation/SweepCases.h"
#include "validation/ValidationSuite.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <vector>

namespace {

// Strings that lie inside readable memory start this far into their pages,
// so that reads before and after them stay readable.
constexpr std::size_t InsideOffset = 2048;
constexpr std::size_t RegionBytes = InsideOffset + 64 + LongestSweepLength + 1 + 4096;
// What the regions hold where no string lies: no terminator, so that a
// routine that reads on finds none.
constexpr unsigned char Filler = 0xA5;

struct SweepPattern {
    std::array<unsigned char, LongestSweepLength + 1> Bytes;
    SweepPattern()
    {
        for (uint32_t i = 0; i < Bytes.size(); ++i)
            Bytes[i] = SweepPatternByte(i);
    }
};

const unsigned char* Pattern()
{
    static const SweepPattern pattern;
    return pattern.Bytes.data();
}

// One string of a case: where it lies and what it holds.
struct PlacedString {
    unsigned char* Start;
    uint32_t Count;       // the bytes written
    uint32_t Difference;  // NoDifference, or where Byte lies
    unsigned char Byte;
    uint32_t Terminator;
};

// The two guarded regions a thread places its strings in, each with an
// inaccessible page before and after.
class SweepRegions {
public:
    SweepRegions() : Region1(RegionBytes), Region2(RegionBytes)
    {
        std::memset(Region1.Start(), Filler, Region1.UsableSize());
        std::memset(Region2.Start(), Filler, Region2.UsableSize());
    }

    GuardedPages Region1;
    GuardedPages Region2;
};

PlacedString Place(GuardedPages& region, bool atPageEnd, bool atPageStart, uint32_t align, uint32_t terminator,
                   uint32_t readable, uint32_t difference, unsigned char byte)
{
    PlacedString placed{};
    placed.Count = atPageEnd ? readable : terminator + 1;
    placed.Difference = difference;
    placed.Byte = byte;
    placed.Terminator = terminator;
    char* const start = atPageEnd     ? region.Inaccessible() - placed.Count
                        : atPageStart ? region.Start() + align
                                      : region.Start() + InsideOffset + align;
    placed.Start = reinterpret_cast<unsigned char*>(start);
    std::memcpy(placed.Start, Pattern(), placed.Count);
    if (difference < placed.Count)
        placed.Start[difference] = byte;
    if (terminator < placed.Count)
        placed.Start[terminator] = 0;
    return placed;
}

// The first byte of the string that no longer holds what was placed, or
// NoDifference.
uint32_t FirstChangedByte(const PlacedString& placed)
{
    const unsigned char* const pattern = Pattern();
    for (uint32_t i = 0; i < placed.Count; ++i) {
        const unsigned char expected = i == placed.Terminator   ? 0
                                       : i == placed.Difference ? placed.Byte
                                                                : pattern[i];
        if (placed.Start[i] != expected)
            return i;
    }
    return NoDifference;
}

bool Intact(const PlacedString& placed)
{
    // Most calls change nothing: the pattern's runs are compared at once.
    const unsigned char* const pattern = Pattern();
    uint32_t from = 0;
    for (const uint32_t special : {std::min(placed.Difference, placed.Terminator),
                                   std::max(placed.Difference, placed.Terminator)}) {
        if (special >= placed.Count || special < from)
            continue;
        if (std::memcmp(placed.Start + from, pattern + from, special - from) != 0 ||
            placed.Start[special] != (special == placed.Terminator ? 0 : placed.Byte))
            return false;
        from = special + 1;
    }
    return from >= placed.Count || std::memcmp(placed.Start + from, pattern + from, placed.Count - from) == 0;
}

void Wipe(const PlacedString& placed)
{
    std::memset(placed.Start, Filler, placed.Count);
}

// Checks case `index`; false with the finding filled in when it fails. The
// attempt's case and string addresses are set before the call, so that a
// fault finds them.
bool CasePasses(TStrLCompFunction candidate, SweepRegions& regions, int64_t index, SweepFinding& attempt)
{
    const SweepCase c = SweepCaseAt(index);
    const bool end1 = c.Placement == SweepPlacement::Str1AtPageEnd || c.Placement == SweepPlacement::BothAtPageEnd;
    const bool end2 = c.Placement == SweepPlacement::Str2AtPageEnd || c.Placement == SweepPlacement::BothAtPageEnd;
    const bool start = c.Placement == SweepPlacement::BothAtPageStart;
    const PlacedString str1 =
        Place(regions.Region1, end1, start, c.Align1, c.Terminator1(), c.Readable1(), c.Difference, c.Byte1);
    const PlacedString str2 =
        Place(regions.Region2, end2, start, c.Align2, c.Terminator2(), c.Readable2(), c.Difference, c.Byte2);
    attempt.Case = index;
    attempt.Str1 = reinterpret_cast<std::uintptr_t>(str1.Start);
    attempt.Str2 = reinterpret_cast<std::uintptr_t>(str2.Start);
    CallRulesCheck check;
    FillCalleeSavedRegisters(check, static_cast<uint64_t>(index));
    NoteCallStart(reinterpret_cast<const char*>(str1.Start), reinterpret_cast<const char*>(str2.Start), c.MaxLen,
                  index);
    const int32_t result = CheckedStrLCompCall(candidate, reinterpret_cast<const char*>(str1.Start),
                                               reinterpret_cast<const char*>(str2.Start), c.MaxLen, &check);
    NoteCallEnd();
    attempt.Result = result;
    attempt.BrokenRules = CallRulesBroken(check);
    const bool intact1 = Intact(str1);
    const bool intact2 = intact1 && Intact(str2);
    if (!intact1 || !intact2) {
        attempt.WrittenString = intact1 ? 2 : 1;
        attempt.WrittenOffset = FirstChangedByte(intact1 ? str2 : str1);
    }
    Wipe(str1);
    Wipe(str2);
    if (attempt.BrokenRules != 0)
        attempt.Kind = SweepFailureKind::BrokenCallRules;
    else if (attempt.WrittenString != 0)
        attempt.Kind = SweepFailureKind::WroteString;
    else if (Sign(result) != c.ExpectedSign())
        attempt.Kind = SweepFailureKind::WrongResult;
    else
        return true;
    return false;
}

// Checks the cases first to first + count - 1 under a fault guard; false at
// the first failing one, its finding in `finding`.
bool CasesPass(TStrLCompFunction candidate, SweepRegions& regions, int64_t first, int64_t count,
               SweepFinding& finding)
{
    SweepFinding attempt;
    bool passed = true;
    try {
        FaultGuarded([&] {
            for (int64_t index = first; index < first + count; ++index) {
                attempt = SweepFinding{};
                if (!CasePasses(candidate, regions, index, attempt)) {
                    passed = false;
                    return;
                }
            }
        });
    } catch (const EProcessorFault& fault) {
        passed = false;
        attempt.Kind = SweepFailureKind::Fault;
        attempt.Signal = fault.SignalNumber;
        attempt.DataAddress = fault.Address;
        attempt.InstructionAddress = fault.InstructionAddress;
        // The fault left the case's strings in place: the whole regions are
        // wiped, so that the next case meets the filler alone.
        std::memset(regions.Region1.Start(), Filler, regions.Region1.UsableSize());
        std::memset(regions.Region2.Start(), Filler, regions.Region2.UsableSize());
    }
    if (!passed)
        finding = attempt;
    return passed;
}

// The workers take the chunks in increasing order and pass over those that
// start after a failure found already; each keeps its lowest failure.
SweepFinding SweepOnWorkers(TStrLCompFunction candidate, uint32_t workers)
{
    std::atomic<int> nextChunk{0};
    std::atomic<int64_t> firstFailure{INT64_MAX};
    std::vector<SweepFinding> found(workers);
    std::vector<std::exception_ptr> errors(workers);
    {
        WorkerGroup group(workers, [&](uint32_t worker) {
            try {
                SweepRegions regions;
                for (int chunk = nextChunk++; chunk < SweepChunkCount(); chunk = nextChunk++) {
                    const SweepChunk cases = SweepChunkAt(chunk);
                    if (cases.First > firstFailure.load())
                        continue;
                    SweepFinding finding;
                    if (CasesPass(candidate, regions, cases.First, cases.Count, finding))
                        continue;
                    if (!found[worker].Failed() || finding.Case < found[worker].Case)
                        found[worker] = finding;
                    int64_t known = firstFailure.load();
                    while (finding.Case < known && !firstFailure.compare_exchange_weak(known, finding.Case)) {
                    }
                }
            } catch (...) {
                errors[worker] = std::current_exception();
            }
        });
        group.Wait();
    }
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
    SweepFinding lowest;
    for (const SweepFinding& finding : found)
        if (finding.Failed() && (!lowest.Failed() || finding.Case < lowest.Case))
            lowest = finding;
    return lowest;
}

}  // namespace

SweepFinding RunSweep(TStrLCompFunction candidate, uint32_t workers)
{
    workers = std::min(workers, UsableWorkerCount());
    if (workers > 1)
        return SweepOnWorkers(candidate, workers);
    SweepRegions regions;
    SweepFinding finding;
    CasesPass(candidate, regions, 0, SweepCaseCount(), finding);
    return finding;
}

SweepFinding CheckSweepCase(TStrLCompFunction candidate, int64_t index)
{
    SweepRegions regions;
    SweepFinding finding;
    CasesPass(candidate, regions, index, 1, finding);
    return finding;
}

void FollowWithSweep(TStrLCompFunction candidate, uint32_t workers, ValidationOutcome& outcome)
{
    if (!outcome.Passed())
        return;
    const SweepFinding finding = RunSweep(candidate, workers);
    if (!finding.Failed())
        return;
    outcome.FailingTest = SweepTestNumber;
    outcome.Sweep = finding;
    outcome.NotReproducedOnOneThread =
        std::min(workers, UsableWorkerCount()) > 1 && !CheckSweepCase(candidate, finding.Case).Failed();
}

ValidationOutcome RunOwnCandidateValidation(TStrLCompFunction candidate, uint32_t workers)
{
    ValidationOutcome outcome = RunValidationSuite(candidate, workers, CallRules::Checked);
    FollowWithSweep(candidate, workers, outcome);
    return outcome;
}
