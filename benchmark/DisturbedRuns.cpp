/*
 * Judges a sub-benchmark's timed runs against their own median clock rate and puts the result into
 * words. JudgeTimedRuns yields the reasons per run and the index of the kept run; the describing
 * functions read both, so a judgement must be paired with the runs it came from.
 */
#include "benchmark/DisturbedRuns.h"

#include "benchmark/SampleStatistics.h"

#include <algorithm>
#include <vector>

namespace {

// The median of the runs' clock rates that could be measured; 0 for none.
double MedianClockRate(const TimedRuns& runs)
{
    std::vector<double> rates;
    for (const RunReadings& run : runs.Readings)
        if (const double rate = ClockRateOf(run); rate > 0.0)
            rates.push_back(rate);
    return SampleMedian(rates);
}

}  // namespace

SubBenchmarkDisturbance JudgeTimedRuns(const TimedRuns& runs)
{
    SubBenchmarkDisturbance judgement;
    // The median needs every run's reading, so it is settled before the first run is judged.
    judgement.ReferenceRate = MedianClockRate(runs);
    // If no run time equals the kept count, the search yields the number of run times; with five
    // runs, 5 % 5 gives 0, which keeps the index inside Reasons.
    judgement.KeptRun = static_cast<int>(std::find(runs.RunTimes.begin(), runs.RunTimes.end(), runs.KeptCount) -
                                         runs.RunTimes.begin()) % TimedRunsPerSubBenchmark;
    for (std::size_t run = 0; run < runs.Readings.size(); ++run) {
        judgement.Reasons[run] = JudgeRun(runs.Readings[run], judgement.ReferenceRate);
        if (judgement.Reasons[run])
            ++judgement.DisturbedRuns;
    }
    return judgement;
}

std::string DescribeSubBenchmarkDisturbance(const std::string& name, const TimedRuns& runs,
                                            const SubBenchmarkDisturbance& judgement)
{
    const std::size_t kept = static_cast<std::size_t>(judgement.KeptRun);
    return name + ": " + std::to_string(judgement.DisturbedRuns) + " of " +
           std::to_string(TimedRunsPerSubBenchmark) + " runs disturbed, the kept one by " +
           DescribeDisturbance(judgement.Reasons[kept], runs.Readings[kept], judgement.ReferenceRate);
}

std::string DescribeDisturbedBenchmark(const std::array<TimedRuns, SubBenchmarksPerBenchmark>& subBenchmarks)
{
    std::string text;
    for (std::size_t sub = 0; sub < subBenchmarks.size(); ++sub) {
        const SubBenchmarkDisturbance judgement = JudgeTimedRuns(subBenchmarks[sub]);
        // Only the kept run counts here: disturbed runs beside an undisturbed kept one add no
        // text.
        if (!judgement.KeptReasons())
            continue;
        if (!text.empty())
            text += "; ";
        const std::string name = std::string("Benchmark").append(std::to_string(sub + 1));
        text += DescribeSubBenchmarkDisturbance(name, subBenchmarks[sub], judgement);
    }
    return text;
}
