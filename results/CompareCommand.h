#pragma once

#include "results/ComparedResults.h"
#include "results/ComparisonTable.h"

#include <iosfwd>
#include <string>
#include <vector>

// What `--compare FILE...` does: reads every file, names each one it keeps
// out (on `errors`, with the place and the reason), and prints the table of
// the others (on `out`) in the given format. Answers the exit code: 0 when
// every file was read whole, 1 when any file or block was left out or none
// could be read. The columns it read go to `read` as well, when given, for a chart
// of the same data. `programVersion` is this program's, which the table
// names where the files' versions differ from it.
int RunComparison(const std::vector<std::string>& files, ComparisonFormat format,
                  const std::string& programVersion, std::ostream& out, std::ostream& errors,
                  std::vector<ComparedSource>* read = nullptr);
