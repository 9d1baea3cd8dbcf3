/*
 * Takes a snapshot on each side of a timed run, subtracts the two and judges from the differences
 * whether something disturbed the run. ReadRunState fills the snapshots, ReadingsBetween turns
 * them into one RunReadings, and JudgeRun holds its shares and rates against the limits, setting
 * one bit per reason. DescribeDisturbance then puts those bits into words from the same readings.
 * A missing reading passes through the helpers as -1 or 0, which by itself sets no bit.
 */
#include "benchmark/RunDisturbance.h"

#include "platform/KernelCounters.h"
#include "sysinfo/SystemInfoUnit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

ProcessorTimes ReadProcessorTimes(int32_t processor)
{
    if (processor < 0)
        return {};
    const std::optional<std::string> procStat = ReadSystemFile("/proc/stat");
    return procStat ? ParseProcessorTimes(*procStat, processor) : ProcessorTimes{};
}

int64_t Difference(int64_t before, int64_t after)
{
    // A missing `after` is -1 and fails the second test, so a reading lacking on either side, or
    // one that went backwards, gives -1.
    return before >= 0 && after >= before ? after - before : -1;
}

std::string Percent(double share)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", share * 100.0);
    return text;
}

}  // namespace

// The slow readers (the processor's line of /proc/stat) come first before
// a run and last after it, so the counter reads sit next to the run.
void ReadRunState(RunState& state, const RunState* before)
{
    if (!before) {
        // The number must be read first, as it selects the line of /proc/stat.
        state.Processor = CurrentProcessorNumber();
        state.Times = ReadProcessorTimes(state.Processor);
        state.InvoluntarySwitches = ThreadInvoluntaryContextSwitches();
        state.ThreadCpuNanoseconds = ThreadCpuNanoseconds();
        state.TimeStampCounter = ReadTimeStampCounter();
        state.HardwareCounted = ReadHardwareCounts(state.Hardware);
        return;
    }
    state.HardwareCounted = ReadHardwareCounts(state.Hardware);
    state.TimeStampCounter = ReadTimeStampCounter();
    state.ThreadCpuNanoseconds = ThreadCpuNanoseconds();
    state.InvoluntarySwitches = ThreadInvoluntaryContextSwitches();
    state.Processor = CurrentProcessorNumber();
    // The starting processor's times are read again even if the thread has moved, because ticks of
    // two different processors cannot be subtracted.
    state.Times = ReadProcessorTimes(before->Processor);
}

RunReadings ReadingsBetween(const RunState& before, const RunState& after, int64_t elapsedCount)
{
    RunReadings run;
    run.InvoluntarySwitches = Difference(before.InvoluntarySwitches, after.InvoluntarySwitches);
    run.ThreadCpuNanoseconds = Difference(before.ThreadCpuNanoseconds, after.ThreadCpuNanoseconds);
    run.ProcessorBefore = before.Processor;
    run.ProcessorAfter = after.Processor;
    if (before.Times.Known() && after.Times.Known()) {
        run.InterruptTicks = Difference(before.Times.Interrupt, after.Times.Interrupt);
        run.StealTicks = Difference(before.Times.Steal, after.Times.Steal);
        run.ProcessorTicks = Difference(before.Times.Total, after.Times.Total);
    }
    if (before.HardwareCounted && after.HardwareCounted && after.Hardware.Cycles >= before.Hardware.Cycles &&
        after.Hardware.Instructions >= before.Hardware.Instructions) {
        run.HardwareCycles = static_cast<int64_t>(after.Hardware.Cycles - before.Hardware.Cycles);
        run.HardwareInstructions = static_cast<int64_t>(after.Hardware.Instructions - before.Hardware.Instructions);
    }
    if (before.TimeStampCounter != 0 && after.TimeStampCounter > before.TimeStampCounter)
        run.TimeStampTicks = after.TimeStampCounter - before.TimeStampCounter;
    run.ElapsedCount = elapsedCount;
    return run;
}

double ClockRateOf(const RunReadings& run)
{
    if (run.TimeStampTicks == 0 || run.ElapsedCount <= 0)
        return 0.0;
    return static_cast<double>(run.TimeStampTicks) / static_cast<double>(run.ElapsedCount);
}

double InterruptAndStealShare(const RunReadings& run)
{
    // A run shorter than a tick can leave the total unchanged, so zero is turned away here along
    // with -1 to avoid dividing by it.
    if (run.ProcessorTicks <= 0 || run.InterruptTicks < 0 || run.StealTicks < 0)
        return 0.0;
    // With 3 interrupt and 2 steal ticks out of 80 the share is 0.0625, above the limit of 0.05.
    return static_cast<double>(run.InterruptTicks + run.StealTicks) / static_cast<double>(run.ProcessorTicks);
}

double TimeAwayShare(const RunReadings& run)
{
    if (run.ThreadCpuNanoseconds < 0 || run.ElapsedCount <= 0)
        return 0.0;
    const double away = static_cast<double>(run.ElapsedCount - run.ThreadCpuNanoseconds);
    // The two times come from different clocks, so the thread's can slightly exceed the run's; the
    // result is then 0, not negative. A run of 1000000000 with 985000000 on the processor gives
    // 0.015.
    return std::max(0.0, away / static_cast<double>(run.ElapsedCount));
}

double ClockRateDeviation(const RunReadings& run, double referenceRate)
{
    const double rate = ClockRateOf(run);
    if (rate <= 0.0 || referenceRate <= 0.0)
        return 0.0;
    // The sign is kept: a rate of 3.06 against 3.0 gives about 0.02, one of 2.94 about -0.02.
    // JudgeRun drops it, while DescribeDisturbance needs it to choose between faster and slower.
    return rate / referenceRate - 1.0;
}

uint32_t JudgeRun(const RunReadings& run, double referenceRate)
{
    uint32_t reasons = 0;
    // TimeAwayShare returns 0 when the thread's processor time is unknown, so that case needs its
    // own test for the switches to count.
    if (run.InvoluntarySwitches > MaxInvoluntarySwitches &&
        (run.ThreadCpuNanoseconds < 0 || TimeAwayShare(run) > MaxTimeAwayShare))
        reasons |= DisturbedBySwitches;
    if (run.ProcessorBefore >= 0 && run.ProcessorAfter >= 0 && run.ProcessorBefore != run.ProcessorAfter)
        reasons |= DisturbedByMigration;
    if (InterruptAndStealShare(run) > MaxInterruptAndStealShare)
        reasons |= DisturbedByInterruptsOrSteal;
    if (std::fabs(ClockRateDeviation(run, referenceRate)) > MaxClockRateDeviation)
        reasons |= DisturbedByClockChange;
    return reasons;
}

// The shares are worked out anew here, so `run` and `referenceRate` must be the ones JudgeRun was
// given, or the figures will not match the bits.
std::string DescribeDisturbance(uint32_t reasons, const RunReadings& run, double referenceRate)
{
    std::string text;
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (reasons & DisturbedBySwitches)
        add(std::to_string(run.InvoluntarySwitches) + " involuntary context switch" +
            (run.InvoluntarySwitches == 1 ? "" : "es") +
            (run.ThreadCpuNanoseconds < 0 ? "" : " (away " + Percent(TimeAwayShare(run)) + " of the run)"));
    if (reasons & DisturbedByMigration)
        add("a move from processor " + std::to_string(run.ProcessorBefore) + " to " +
            std::to_string(run.ProcessorAfter));
    if (reasons & DisturbedByInterruptsOrSteal)
        add(Percent(InterruptAndStealShare(run)) + " of the processor's time in interrupts and steal");
    if (reasons & DisturbedByClockChange) {
        const double deviation = ClockRateDeviation(run, referenceRate);
        add("a processor clock " + Percent(std::fabs(deviation)) + (deviation > 0 ? " faster" : " slower"));
    }
    return text;
}
