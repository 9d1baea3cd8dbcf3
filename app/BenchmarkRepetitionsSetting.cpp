/*
 * Reads a repetition count from the environment and, once it has passed the checks, writes it to
 * both repetition fields of the shared ActiveBenchmarkSettings.
 */
#include "app/BenchmarkRepetitionsSetting.h"

#include "benchmark/BenchmarkSettings.h"

#include <cstdlib>

namespace {

constexpr const char* VariableName = "STRLCOMP_BENCHMARK_REPETITIONS";
constexpr long MostRepetitions = 3000;

}  // namespace

bool ApplyBenchmarkRepetitionsSetting(std::string& problem)
{
    const char* value = std::getenv(VariableName);
    if (!value)
        return true;
    char* end = nullptr;
    const long repetitions = std::strtol(value, &end, 10);
    // Refuses text without a number ("") and trailing characters ("12x"). For an overflowing
    // number strtol returns the nearest limit of long, which the range test refuses.
    if (end == value || *end != '\0' || repetitions < 1 || repetitions > MostRepetitions) {
        problem = std::string(VariableName) + " must be a whole number from 1 to " +
                  std::to_string(MostRepetitions) + ", not \"" + value + "\"";
        return false;
    }
    ActiveBenchmarkSettings.FixedTableRepetitions = static_cast<int32_t>(repetitions);
    ActiveBenchmarkSettings.RandomTableRepetitions = static_cast<int32_t>(repetitions);
    return true;
}
