// The reader of submitted and imported JSON on arbitrary bytes: it either
// refuses the document with one line of plain text naming the fault, or
// gives a run that the store can take as it is.
#include "results/ResultsJsonReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

namespace {

[[noreturn]] void Broken(const char* promise)
{
    std::fprintf(stderr, "results JSON reader broke its promise: %s\n", promise);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ResultsJsonReading reading = ReadResultsJson({reinterpret_cast<const char*>(data), size});
    if (!reading.Run) {
        if (reading.Fault.empty())
            Broken("a refused document is named with a fault");
        for (const char c : reading.Fault)
            if (c < 0x20 || c > 0x7E)
                Broken("the fault is one line of plain text, fit for a log and an answer");
        return 0;
    }
    const StoredRun& run = *reading.Run;
    if (run.Key.empty() || run.Key != run.RunId)
        Broken("a run is keyed by its run id");
    std::set<int> numbers;
    for (const StoredLine& line : run.Lines) {
        if (line.Number < 1 || !numbers.insert(line.Number).second)
            Broken("every line has a number of its own");
        std::set<std::pair<int, int>> timedRuns;
        for (const StoredTimedRun& timed : line.TimedRuns)
            if (timed.SubBenchmark < 1 || timed.SubBenchmark > 3 ||
                !timedRuns.emplace(timed.SubBenchmark, timed.Repetition).second)
                Broken("every timed run is one of a sub-benchmark's, once");
        if (line.Verdict == "Timed" && (!line.Total || !line.Times[0] || !line.Times[1] || !line.Times[2]))
            Broken("a timed line has its three times and its total");
    }
    return 0;
}
