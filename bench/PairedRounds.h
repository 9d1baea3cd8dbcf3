#pragma once

// What the measuring programs under bench/ share: rounds in which a
// measured pass and two passes of a bare loop take turns on one processor,
// and the statistics over their paired ratios.
//
// Each round times three passes: the measured code (M) and the bare loop
// twice (A, B), in an order that turns through all six orders, so a clock
// or a load that drifts over the rounds hits each kind alike. The overhead
// ratio is the median over the rounds of M / A; the noise floor is what the
// machine makes of B / A, the bare loop against itself in the same rounds:
// how far their median is off 1 plus twice the standard error of a median
// (from the median absolute deviation). An overhead within the noise floor
// of 1.00 is one this machine cannot tell from nothing.

#include "benchmark/SampleStatistics.h"
#include "platform/Exceptions.h"
#include "platform/KernelCounters.h"
#include "platform/Processors.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

inline double NoiseFloor(const std::vector<double>& bareAgainstBare)
{
    if (bareAgainstBare.size() < 2)
        return 1.0;
    const double median = SampleMedian(bareAgainstBare);
    std::vector<double> deviations;
    for (const double ratio : bareAgainstBare)
        deviations.push_back(std::fabs(ratio - median));
    // 1.4826 turns a median absolute deviation into a standard deviation,
    // 1.2533 a standard error of the mean into one of the median.
    const double standardError =
        1.2533 * 1.4826 * SampleMedian(deviations) / std::sqrt(static_cast<double>(bareAgainstBare.size()));
    return std::fabs(median - 1.0) + 2.0 * standardError;
}

// The paired ratios of a number of rounds.
struct PairedRatios {
    std::vector<double> Overhead;  // M / A
    std::vector<double> Noise;     // B / A

    void Add(double measured, double bareA, double bareB)
    {
        Overhead.push_back(measured / bareA);
        Noise.push_back(bareB / bareA);
    }
    void Add(const PairedRatios& other)
    {
        Overhead.insert(Overhead.end(), other.Overhead.begin(), other.Overhead.end());
        Noise.insert(Noise.end(), other.Noise.begin(), other.Noise.end());
    }
};

// A pass's time, or none when the thread was switched out during the run
// that gave it: such a time says more about the machine than the code.
using PassTime = std::optional<double>;

// Runs `rounds` clean rounds, each the three passes in the round's order,
// and adds their ratios. A round with a disturbed pass is run again, up to
// four times as many rounds in all; returns the number of rounds dropped.
// The passes are told the number of the round they belong to.
inline int RunRounds(int rounds, PairedRatios& ratios, const std::function<PassTime(int round)>& measured,
                     const std::function<PassTime(int round)>& bare)
{
    static constexpr std::array<std::array<int, 3>, 6> Orders = {
        {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}}};
    int clean = 0;
    int dropped = 0;
    for (int round = 0; clean < rounds && round < 4 * rounds; ++round) {
        PassTime times[3];
        for (const int pass : Orders[static_cast<std::size_t>(round) % Orders.size()])
            times[pass] = pass == 0 ? measured(round) : bare(round);
        if (times[0] && times[1] && times[2]) {
            ratios.Add(*times[0], *times[1], *times[2]);
            ++clean;
        } else {
            ++dropped;
        }
    }
    return dropped;
}

// Runs `work` on one processor, bound to it for its whole run, so that no
// pass moves to another processor's caches and clock: the processor the
// program started on when this process may use it, else the first it may.
// Returns the kernel's number of that processor, or -1 when none could be
// bound (the work then did not run).
inline int32_t RunPinned(const std::function<void()>& work)
{
    const int32_t started = CurrentProcessorNumber();
    std::vector<uint32_t> candidates;
    if (started >= 0)
        candidates.push_back(static_cast<uint32_t>(started));
    for (uint32_t processor = 0; processor < OnlineProcessorCount(); ++processor)
        candidates.push_back(processor);
    for (const uint32_t processor : candidates) {
        std::optional<BoundThread> thread;
        int32_t ranOn = -1;
        try {
            thread.emplace(processor, [&work, &ranOn] {
                ranOn = CurrentProcessorNumber();
                work();
            });
        } catch (const EOSError&) {
            continue;
        }
        thread->JoinBefore(std::chrono::steady_clock::now() + std::chrono::hours(24));
        return ranOn;
    }
    return -1;
}
