#pragma once

#include "results/StoredRun.h"

#include <optional>
#include <string>
#include <string_view>

// Reading the tool's own JSON files (a batch's export, a duel's, the
// counts') into the run that the results server stores. The document is
// checked against its schema first, every field that is read with its type,
// so that a refused document names its first fault and nothing half-read
// is ever stored.

struct ResultsJsonReading {
    std::optional<StoredRun> Run;
    std::string Fault;  // why it was refused: "context.run_id: missing", ...
};

ResultsJsonReading ReadResultsJson(std::string_view text);

// The processor's name from its whole description: the text before the
// clock rate, which changes from run to run on the same processor.
std::string CpuNameOfDescription(const std::string& description);
