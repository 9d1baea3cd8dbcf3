#pragma once

#include "results/ResultsFileBlocks.h"
#include "results/StoredRun.h"

#include <string>

// A results file's block as the store keeps it. It has no run id, so it is
// keyed by the hash of its text: the same block imported again, from this
// file or a copy of it, is the same run. The machine is told by the file's
// name where the tool named it, and by the block's header lines.
StoredRun RunOfResultsBlock(const ResultsBlock& block, const std::string& fileName);
