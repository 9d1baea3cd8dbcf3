// The figures of a sample, guarded where a sample is too small to have them.
#include "benchmark/SampleStatistics.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Statistics, FiguresOfSamples)
{
    const struct {
        std::vector<double> Sample;
        double Mean, Median, StdDev, Cv, Min, Max;
    } cases[] = {
        {{}, 0, 0, 0, 0, 0, 0},
        {{7}, 7, 7, 0, 0, 7, 7},
        {{5, 4, 6, 4.5, 5.5}, 5, 5, 0.790569415, 0.158113883, 4, 6},
        {{1, 3}, 2, 2, 1.414213562, 0.707106781, 1, 3},
        {{4, 1, 3, 2}, 2.5, 2.5, 1.290994449, 0.516397779, 1, 4},
        // A zero mean has no relative spread.
        {{-1, 1}, 0, 0, 1.414213562, 0, -1, 1},
        {{0, 0, 0}, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Sample));
        EXPECT_DOUBLE_EQ(SampleMean(c.Sample), c.Mean);
        EXPECT_DOUBLE_EQ(SampleMedian(c.Sample), c.Median);
        EXPECT_NEAR(SampleStdDev(c.Sample), c.StdDev, 1e-9);
        EXPECT_NEAR(SampleCv(c.Sample), c.Cv, 1e-9);
        EXPECT_DOUBLE_EQ(SampleMin(c.Sample), c.Min);
        EXPECT_DOUBLE_EQ(SampleMax(c.Sample), c.Max);
    }
}
