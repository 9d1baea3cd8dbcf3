#include "benchmark/BenchStrings.h"

#include "candidates/RandomSource.h"

namespace {

// Entries 1 on, each drawn with `draw`.
template <typename Draw>
void FillFromDraws(TBenchStrings& table, Draw draw)
{
    // A drawn 0 would end the string early; 'X' stands in for it.
    constexpr char ZeroReplacement = 'X';
    table[1] = 'S';
    for (int index = 2; index < BenchStrings2Count; ++index) {
        const uint32_t drawn = draw();
        std::string& entry = table[static_cast<std::size_t>(index)];
        entry = table[static_cast<std::size_t>(index - 1)];
        entry.push_back(drawn == 0 ? ZeroReplacement : static_cast<char>(drawn));
    }
}

}  // namespace

void BuildBenchStrings2()
{
    FillFromDraws(BenchStrings2, [] { return RandomDraw(255); });
}

TBenchStrings BenchStrings2From(uint32_t state)
{
    TBenchStrings table(BenchStrings2Count);
    FillFromDraws(table, [&state] { return RandomDrawFrom(state, 255); });
    return table;
}
