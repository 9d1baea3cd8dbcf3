// The duel's estimator and its interval, on recorded rounds whose answer
// is known.
#include "results/RatioInterval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Rounds around `centre`, spread evenly and symmetrically by up to ±spread
// (as a fraction), in a scrambled order.
std::vector<double> RoundsAround(double centre, double spread, int count)
{
    std::vector<double> rounds;
    for (int i = 0; i < count; ++i) {
        const int scrambled = (i * 37) % count;
        rounds.push_back(centre * (1.0 + spread * (2.0 * scrambled / (count - 1) - 1.0)));
    }
    return rounds;
}

}  // namespace

TEST(RatioInterval, SignedRankCriticalCountsMatchTheTables)
{
    // Two-sided 5 % critical values of Wilcoxon's signed-rank statistic;
    // above 60 rounds the normal approximation stands in.
    const struct {
        std::size_t Rounds;
        long long Critical;
    } cases[] = {{5, -1}, {6, 0}, {7, 2}, {10, 8}, {20, 52}, {30, 137}, {61, 672}, {100, 1954}};
    for (const auto& c : cases)
        EXPECT_EQ(SignedRankCriticalCount(c.Rounds), c.Critical) << c.Rounds;
}

TEST(RatioInterval, KnownAnswers)
{
    const struct {
        const char* What;
        std::vector<double> Rounds;
        double Truth;
        double MostHalfWidthPercent;
    } cases[] = {
        {"equal", std::vector<double>(50, 1.0), 1.0, 0.0},
        {"twice as fast", RoundsAround(2.0, 0.002, 200), 2.0, 0.1},
        {"half as fast", RoundsAround(0.5, 0.002, 200), 0.5, 0.1},
        {"noisy, even spread", RoundsAround(1.1, 0.05, 400), 1.1, 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const RatioInterval interval = EstimateRatio(c.Rounds);
        // The centre is found on the logarithms, which a spread even in the
        // ratios leans a little.
        EXPECT_NEAR(interval.Estimate, c.Truth, c.Truth * 1e-3);
        EXPECT_LE(interval.Low, c.Truth);
        EXPECT_GE(interval.High, c.Truth);
        EXPECT_LE(interval.HalfWidthPercent(), c.MostHalfWidthPercent);
        EXPECT_EQ(interval.Rounds, c.Rounds.size());
    }
}

TEST(RatioInterval, OutliersOfABusyMachineBarelyMoveTheEstimate)
{
    // One round in ten slowed by a switch-out of one side: far off, and
    // on both sides of the truth in unequal numbers.
    std::vector<double> rounds = RoundsAround(1.25, 0.01, 300);
    for (std::size_t i = 0; i < rounds.size(); i += 10)
        rounds[i] = i % 30 == 0 ? 0.4 : 3.0;
    const RatioInterval interval = EstimateRatio(rounds);
    EXPECT_NEAR(interval.Estimate, 1.25, 1.25 * 0.005);
    EXPECT_LT(interval.HalfWidthPercent(), 1.0);
    EXPECT_FALSE(interval.HoldsOne());
}

TEST(RatioInterval, ARatioAndItsInverseGiveMirroredIntervals)
{
    const std::vector<double> rounds = RoundsAround(1.3, 0.03, 101);
    std::vector<double> inverse;
    for (const double ratio : rounds)
        inverse.push_back(1.0 / ratio);
    const RatioInterval forward = EstimateRatio(rounds);
    const RatioInterval backward = EstimateRatio(inverse);
    EXPECT_NEAR(forward.Estimate * backward.Estimate, 1.0, 1e-9);
    EXPECT_NEAR(forward.Low * backward.High, 1.0, 1e-9);
    EXPECT_NEAR(forward.High * backward.Low, 1.0, 1e-9);
}

TEST(RatioInterval, TooFewRoundsSpanTheirRange)
{
    EXPECT_TRUE(EstimateRatio(std::vector<double>{}).HoldsOne());
    const RatioInterval few = EstimateRatio(std::vector<double>{1.2, 0.9, 1.0});
    EXPECT_DOUBLE_EQ(few.Low, 0.9);
    EXPECT_DOUBLE_EQ(few.High, 1.2);
    EXPECT_TRUE(few.HoldsOne());
}
