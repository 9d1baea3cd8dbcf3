#include "results/RatioInterval.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double TwoSidedZ95 = 1.959963984540054;
constexpr std::size_t ExactDistributionLimit = 60;

// The number of Walsh averages (x[i] + x[j]) / 2, i <= j, at most `value`
// over a sorted sample: two pointers, one pass.
long long WalshAveragesAtMost(const std::vector<double>& sorted, double value)
{
    const double twice = 2.0 * value;
    long long count = 0;
    std::size_t j = sorted.size();
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        while (j > i && sorted[i] + sorted[j - 1] > twice)
            --j;
        if (j <= i)
            break;
        count += static_cast<long long>(j - i);
    }
    return count;
}

// The k-th smallest Walsh average (1-based) by bisection on its value:
// exact to the last bits of a double, in a pass over the sample per step,
// where sorting all n (n + 1) / 2 averages would need their memory.
double KthWalshAverage(const std::vector<double>& sorted, long long k)
{
    double low = sorted.front();
    double high = sorted.back();
    if (WalshAveragesAtMost(sorted, low) >= k)
        return low;
    for (int step = 0; step < 200; ++step) {
        const double middle = low + (high - low) / 2.0;
        if (middle <= low || middle >= high)
            break;
        if (WalshAveragesAtMost(sorted, middle) >= k)
            high = middle;
        else
            low = middle;
    }
    return high;
}

}  // namespace

long long SignedRankCriticalCount(std::size_t rounds)
{
    const long long n = static_cast<long long>(rounds);
    const long long walsh = n * (n + 1) / 2;
    if (rounds <= ExactDistributionLimit) {
        // The count of the ways to reach each rank sum, over all 2^n signs.
        std::vector<double> ways(static_cast<std::size_t>(walsh + 1), 0.0);
        ways[0] = 1.0;
        for (long long rank = 1; rank <= n; ++rank)
            for (long long sum = walsh; sum >= rank; --sum)
                ways[static_cast<std::size_t>(sum)] += ways[static_cast<std::size_t>(sum - rank)];
        const double all = std::ldexp(1.0, static_cast<int>(n));
        // The largest c with P(W <= c) <= 2.5 %.
        double below = 0.0;
        long long critical = -1;
        for (long long sum = 0; sum <= walsh; ++sum) {
            below += ways[static_cast<std::size_t>(sum)];
            if (below / all > 0.025)
                break;
            critical = sum;
        }
        return critical;
    }
    const double mean = static_cast<double>(walsh) / 2.0;
    const double sd = std::sqrt(static_cast<double>(n) * (n + 1) * (2 * n + 1) / 24.0);
    return static_cast<long long>(std::floor(mean - TwoSidedZ95 * sd - 0.5));
}

RatioInterval EstimateRatio(std::span<const double> ratios)
{
    RatioInterval interval;
    interval.Rounds = ratios.size();
    if (ratios.empty())
        return interval;
    std::vector<double> logs;
    logs.reserve(ratios.size());
    for (const double ratio : ratios)
        logs.push_back(std::log(ratio));
    std::sort(logs.begin(), logs.end());
    const long long n = static_cast<long long>(logs.size());
    const long long walsh = n * (n + 1) / 2;
    const double centre = walsh % 2 ? KthWalshAverage(logs, walsh / 2 + 1)
                                    : (KthWalshAverage(logs, walsh / 2) + KthWalshAverage(logs, walsh / 2 + 1)) / 2.0;
    const long long critical = SignedRankCriticalCount(logs.size());
    interval.Estimate = std::exp(centre);
    if (critical < 0) {
        interval.Low = std::exp(logs.front());
        interval.High = std::exp(logs.back());
    } else {
        interval.Low = std::exp(KthWalshAverage(logs, critical + 1));
        interval.High = std::exp(KthWalshAverage(logs, walsh - critical));
    }
    return interval;
}
