// A benchmark line's hint (the window's tooltip) gains the processor's own
// cycles and instructions per call, read through recorded counters; where
// the counters cannot be opened the hint is what it always was.
#include "BatchFixture.h"

#include "platform/HardwareCounters.h"
#include "tests/support/RefusedCounters.h"
#include "results/MeasurementRecord.h"

#include <cstdint>
#include <string>

namespace {

// With one repetition per timed run, every sub-benchmark's call count
// divides this, so each per-call figure is whole.
int64_t AllCallCounts()
{
    int64_t product = 1;
    for (const SubBenchmarkId id : SubBenchmarkIds)
        product *= CallsPerWorkloadPass(id);
    return product;
}

// Counters that advance by a fixed step at every read, so that each timed
// run counts one step of each.
const int64_t CyclesStep = 3 * AllCallCounts();
const int64_t InstructionsStep = 7 * AllCallCounts();
constexpr int CyclesDescriptor = 41;
uint64_t CyclesSoFar = 0;
uint64_t InstructionsSoFar = 0;

int RecordedOpen(HardwareCounter counter)
{
    return counter == HardwareCounter::Cycles ? CyclesDescriptor : CyclesDescriptor + 1;
}

bool RecordedRead(int descriptor, uint64_t& value)
{
    uint64_t& counter = descriptor == CyclesDescriptor ? CyclesSoFar : InstructionsSoFar;
    counter += static_cast<uint64_t>(descriptor == CyclesDescriptor ? CyclesStep : InstructionsStep);
    value = counter;
    return true;
}

// Runs on processor 1, switched out twice or never; the counters are read
// through whichever system is in place.
template <int64_t Switches>
void CountedRuns(RunState& state, const RunState* before)
{
    state.InvoluntarySwitches = before ? before->InvoluntarySwitches + Switches : 0;
    state.Processor = 1;
    state.HardwareCounted = ReadHardwareCounts(state.Hardware);
}

const std::string Disturbed = "Timed while disturbed: "
                              "Benchmark1: 5 of 5 runs disturbed, the kept one by 2 involuntary context switches; "
                              "Benchmark2: 5 of 5 runs disturbed, the kept one by 2 involuntary context switches; "
                              "Benchmark3: 5 of 5 runs disturbed, the kept one by 2 involuntary context switches";

std::string CountsText()
{
    std::string text = "Per call in the kept runs: ";
    for (const SubBenchmarkId id : SubBenchmarkIds) {
        const int64_t calls = CallsPerWorkloadPass(id);
        text += std::string(id == SubBenchmarkId::Benchmark1 ? "" : "; ") + SubBenchmarkName(id) + " " +
                std::to_string(CyclesStep / calls) + ".0 cycles, " + std::to_string(InstructionsStep / calls) +
                ".0 instructions";
    }
    return text;
}

using CountsPerCallHint = BatchFixture;

TEST_F(CountsPerCallHint, ShowsTheCountsOnlyWhereTheCountersWereRead)
{
    const HardwareCounterSystem recorded{&RecordedOpen, &RecordedRead};
    const HardwareCounterSystem refused{&RefusedOpen, &NeverRead};
    const struct {
        const HardwareCounterSystem* System;
        RunStateReader Reader;
        std::string Hint;
    } cases[] = {
        {&recorded, &CountedRuns<0>, CountsText()},
        {&recorded, &CountedRuns<2>, Disturbed + "\n" + CountsText()},
        {&refused, &CountedRuns<0>, ""},
        {&refused, &CountedRuns<2>, Disturbed},
    };
    for (const auto& each : cases) {
        const ScopedHardwareCounterSystem counters(*each.System);
        const ScopedBenchmarkSettings settings(
            {.FixedTableRepetitions = 1, .RandomTableRepetitions = 1, .ReadState = each.Reader});
        form.ReportRichEdit.Lines.Clear();
        form.BenchmarkButton.Click();
        ASSERT_EQ(form.ReportRichEdit.Lines.Count(), 1);
        EXPECT_EQ(form.ReportRichEdit.Lines.Hint(0), each.Hint);
    }
}

}  // namespace
