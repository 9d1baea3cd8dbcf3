#include "benchmark/BenchStrings.h"

#include "candidates/RandomSource.h"

void BuildBenchStrings2()
{
    // A drawn 0 would end the string early; 'X' stands in for it.
    constexpr char ZeroReplacement = 'X';
    BenchStrings2[1] = 'S';
    for (int index = 2; index < BenchStrings2Count; ++index) {
        const uint32_t drawn = RandomDraw(255);
        std::string& entry = BenchStrings2[static_cast<std::size_t>(index)];
        entry = BenchStrings2[static_cast<std::size_t>(index - 1)];
        entry.push_back(drawn == 0 ? ZeroReplacement : static_cast<char>(drawn));
    }
}
