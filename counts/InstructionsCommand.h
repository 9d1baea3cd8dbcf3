#pragma once

#include "counts/CountingPasses.h"
#include "results/ResultsContext.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// What --instructions is asked to do.
struct InstructionsRequest {
    std::vector<std::string> CandidateSources;  // --candidates
    std::vector<std::string> FilterPatterns;    // --filter
    std::vector<std::string> Program;           // this executable and the user's parameters
    std::string SearchPath;                     // where valgrind is looked for (PATH)
    std::string CountingFolder;                 // set only in the process that counts
    std::string JsonPath;                       // --json, or empty
    std::string CsvPath;                        // --csv, or empty
    std::function<ResultsContext()> GatherContext;
};

// In the process the user started: chooses the candidates (loaded ones
// included), counts them under Callgrind, prints the table on `out` and
// writes the exports; the counts are left in `counted` for a chart. In the
// process that counts: runs the passes. Errors go to `err` as one line
// each. Returns the exit code: 0, or 1 after an error.
int RunInstructionsCommand(const InstructionsRequest& request, std::ostream& out, std::ostream& err,
                           CountingOutcome& counted);
