/*
 * Turns a sub-benchmark id into its name; a value other than the first two gives "Benchmark3".
 */
#include "benchmark/SubBenchmarkIds.h"

const char* SubBenchmarkName(SubBenchmarkId id)
{
    switch (id) {
    case SubBenchmarkId::Benchmark1:
        return "Benchmark1";
    case SubBenchmarkId::Benchmark2:
        return "Benchmark2";
    case SubBenchmarkId::Benchmark3:
        break;
    }
    return "Benchmark3";
}
