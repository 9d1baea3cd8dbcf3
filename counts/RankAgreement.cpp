/*
 * Turns each sample into ranks and correlates the ranks, so only the order of the values counts
 * and not their distances.
 */
#include "counts/RankAgreement.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

std::vector<double> Ranks(const std::vector<double>& values)
{
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t end = i;
        while (end + 1 < order.size() && values[order[end + 1]] == values[order[i]])
            ++end;
        // Positions i to end hold equal values and share the mean of their ranks, counted from 1:
        // for 5, 3, 5 the two fives sit at positions 1 and 2 and both get 2.5, the three gets 1.
        const double shared = (static_cast<double>(i) + static_cast<double>(end)) / 2.0 + 1.0;
        for (std::size_t k = i; k <= end; ++k)
            ranks[order[k]] = shared;
        i = end + 1;
    }
    return ranks;
}

}  // namespace

double SpearmanRankCorrelation(const std::vector<double>& first, const std::vector<double>& second)
{
    if (first.size() != second.size() || first.size() < 2)
        return 0.0;
    // Pearson's correlation of the ranks, which stays right with ties.
    const std::vector<double> a = Ranks(first);
    const std::vector<double> b = Ranks(second);
    // Sharing ranks leaves their sum unchanged, so this mean holds for both samples, ties or not.
    const double mean = (static_cast<double>(a.size()) + 1.0) / 2.0;
    double product = 0, squaresA = 0, squaresB = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        product += (a[i] - mean) * (b[i] - mean);
        squaresA += (a[i] - mean) * (a[i] - mean);
        squaresB += (b[i] - mean) * (b[i] - mean);
    }
    // A sample of equal values has no spread, and the division below would be by zero.
    if (squaresA == 0 || squaresB == 0)
        return 0.0;
    return product / std::sqrt(squaresA * squaresB);
}
