#pragma once

#include <algorithm>
#include <span>
#include <vector>

// The median of a sample of measurements: the middle value, or the mean of
// the two middle ones; 0 for an empty sample.
inline double SampleMedian(std::span<const double> sample)
{
    if (sample.empty())
        return 0.0;
    std::vector<double> sorted(sample.begin(), sample.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
}
