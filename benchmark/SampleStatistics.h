#pragma once

#include <span>

// Figures of one sample of measurements, named as the reports that people
// compare with name them. An empty sample gives 0 throughout; fewer than two
// values have no spread (stddev 0), and a zero mean gives a cv of 0 rather
// than a division by zero.
double SampleMean(std::span<const double> sample);
// The middle value, or the mean of the two middle ones.
double SampleMedian(std::span<const double> sample);
// The sample standard deviation (n - 1 in the denominator).
double SampleStdDev(std::span<const double> sample);
// The coefficient of variation: stddev / mean, as a fraction.
double SampleCv(std::span<const double> sample);
double SampleMin(std::span<const double> sample);
double SampleMax(std::span<const double> sample);
