#pragma once

#include <vector>

// Spearman's rank correlation of two samples of the same items: +1 when
// both put the items in the same order, -1 in the opposite order, near 0
// when one order says nothing of the other. Tied values share the mean of
// their ranks. 0 for fewer than two items or a sample whose values are all
// equal; the samples must be of one size.
double SpearmanRankCorrelation(const std::vector<double>& first, const std::vector<double>& second);
