/*
 * Defines the one shared settings object, initialised with the built-in values.
 */
#include "benchmark/BenchmarkSettings.h"

BenchmarkSettings ActiveBenchmarkSettings;
