#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

// A performance counter driven by the test: it hands out the listed counts
// in turn (then read number times Step), fails the read with the
// given number, and notes how many candidate calls had been made at each
// read, so that a test sees what lies inside and outside the timed runs.
struct TestCounterScript {
    std::vector<int64_t> Counts;
    int64_t Step = 1;
    int FailingRead = -1;
    std::vector<std::size_t> CallsAtRead;
    std::size_t* CallCount = nullptr;
};

inline TestCounterScript TestCounter;

inline bool ReadTestCounter(int64_t& count)
{
    const std::size_t read = TestCounter.CallsAtRead.size();
    TestCounter.CallsAtRead.push_back(TestCounter.CallCount ? *TestCounter.CallCount : 0);
    if (static_cast<int>(read) == TestCounter.FailingRead)
        return false;
    count = read < TestCounter.Counts.size() ? TestCounter.Counts[read] : static_cast<int64_t>(read) * TestCounter.Step;
    return true;
}
