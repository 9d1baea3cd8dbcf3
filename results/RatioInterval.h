#pragma once

#include <cstddef>
#include <span>

// The centre and the 95 % confidence interval of paired speed ratios, one
// ratio per round.
//
// The estimator is Hodges-Lehmann on the logarithms of the ratios: the
// median of all pairwise means (the Walsh averages), with the interval from
// the Wilcoxon signed-rank distribution (exact up to 60 rounds, its normal
// approximation above). It takes the ratios as they are, needs no random
// draws (unlike a bootstrap), so the same rounds always give the same
// answer, and it shrugs off the few rounds that a busy machine slows by far
// more than the rest. Logarithms make a ratio and its inverse symmetric, so
// "a against b" and "b against a" have the same width.
struct RatioInterval {
    double Estimate = 1.0;
    double Low = 1.0;
    double High = 1.0;
    std::size_t Rounds = 0;

    bool HoldsOne() const { return Low <= 1.0 && 1.0 <= High; }
    // Half the interval's width, in percent of the estimate.
    double HalfWidthPercent() const { return Estimate > 0 ? (High - Low) / 2.0 / Estimate * 100.0 : 0.0; }
};

// No ratio gives 1 with an interval of [1, 1]; fewer rounds than a 95 %
// interval needs (six) give the smallest and the largest ratio as its ends.
// Ratios must be above zero.
RatioInterval EstimateRatio(std::span<const double> ratios);

// The number of rounds at most that a 95 % signed-rank interval leaves
// below its lower end, out of the n (n + 1) / 2 Walsh averages: the order
// statistic below the interval. Negative for fewer than six rounds.
long long SignedRankCriticalCount(std::size_t rounds);
