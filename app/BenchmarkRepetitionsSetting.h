#pragma once

#include <string>

// The environment variable STRLCOMP_BENCHMARK_REPETITIONS, when set, makes
// every timed run repeat its workload that many times (a whole number from
// 1 to 3000) instead of the built-in 3000 and 100. It exists for quick
// smoke runs of the tool itself, such as its end-to-end tests: timings made
// with it are not comparable with real ones. Unset, it changes nothing.
//
// Answers false, with the reason in `problem`, when the value is no such
// number; nothing is changed then.
bool ApplyBenchmarkRepetitionsSetting(std::string& problem);
