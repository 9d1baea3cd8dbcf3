#pragma once

#include <ostream>
#include <string>
#include <vector>

class ResultsStore;

// import FILE...: stores the runs of results files (every block) and of the
// tool's JSON files. A block or file that cannot be read is named on `err`
// with the reason, and the rest is stored; a run stored before is not
// stored again. One line per file on `out` tells what became of it.
// Returns 0 when every file was read whole, 1 when anything was left out.
int ImportCommand(ResultsStore& store, const std::vector<std::string>& files, std::ostream& out, std::ostream& err);
