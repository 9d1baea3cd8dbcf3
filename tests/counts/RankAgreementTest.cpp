/*
 * Checks the rank correlation against small samples with coefficients worked out by hand, and
 * expects 0 where there is no correlation to speak of.
 */
#include "counts/RankAgreement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RankAgreement, SpearmanOverOrdersTiesAndDegenerateSamples)
{
    // Three equal values have no spread in rank, so the usual quotient would be 0 / 0; the table
    // asks for 0, not a NaN.
    const struct {
        const char* Name;
        std::vector<double> First, Second;
        double Rho;
    } cases[] = {
        {"same order, other scale", {1, 2, 3, 4}, {10, 200, 3000, 40000}, 1.0},
        {"opposite order", {1, 2, 3, 4}, {4, 3, 2, 1}, -1.0},
        // Ranks 1.5 1.5 3 4 against 1 2 3 4: 4.5 / sqrt(4.5 * 5).
        {"a tie", {7, 7, 8, 9}, {1, 2, 3, 4}, 4.5 / std::sqrt(4.5 * 5.0)},
        // Ranks 1 3 2 4 5 against 1 2 3 4 5: 1 - 6 * 2 / (5 * 24).
        {"one swap", {1, 3, 2, 4, 5}, {1, 2, 3, 4, 5}, 0.9},
        {"all equal", {5, 5, 5}, {1, 2, 3}, 0.0},
        {"one item", {1}, {2}, 0.0},
        {"sizes differ", {1, 2}, {1, 2, 3}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_NEAR(SpearmanRankCorrelation(c.First, c.Second), c.Rho, 1e-12);
    }
}

}  // namespace
