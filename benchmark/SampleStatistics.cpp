/*
 * Computes the summary figures of a sample without changing it. The spread builds on the mean:
 * SampleCv divides SampleStdDev by SampleMean, and SampleStdDev takes its deviations from that
 * same mean.
 */
#include "benchmark/SampleStatistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

double SampleMean(std::span<const double> sample)
{
    if (sample.empty())
        return 0.0;
    return std::accumulate(sample.begin(), sample.end(), 0.0) / static_cast<double>(sample.size());
}

double SampleMedian(std::span<const double> sample)
{
    if (sample.empty())
        return 0.0;
    // Sorting needs a copy, since the span gives read-only access to the caller's values.
    std::vector<double> sorted(sample.begin(), sample.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    // For 4, 1, 3, 2 the middle index is 2, so the result is (2 + 3) / 2 = 2.5.
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
}

double SampleStdDev(std::span<const double> sample)
{
    if (sample.size() < 2)
        return 0.0;
    const double mean = SampleMean(sample);
    double squares = 0.0;
    for (const double value : sample)
        squares += (value - mean) * (value - mean);
    return std::sqrt(squares / static_cast<double>(sample.size() - 1));
}

double SampleCv(std::span<const double> sample)
{
    const double mean = SampleMean(sample);
    // This also covers the empty sample, whose mean is 0.
    if (mean == 0.0)
        return 0.0;
    return SampleStdDev(sample) / mean;
}

double SampleMin(std::span<const double> sample)
{
    return sample.empty() ? 0.0 : *std::min_element(sample.begin(), sample.end());
}

double SampleMax(std::span<const double> sample)
{
    return sample.empty() ? 0.0 : *std::max_element(sample.begin(), sample.end());
}
