#pragma once

#include "results/ResultsContext.h"

#include <nlohmann/json.hpp>

// The "context" object that opens every JSON export of the tool.
nlohmann::ordered_json ContextObject(const ResultsContext& context);
