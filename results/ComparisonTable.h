#pragma once

#include "results/ComparedResults.h"

#include <optional>
#include <string>

enum class ComparisonFormat { Markdown, Csv, Json };

// "markdown", "csv" or "json"; nothing for any other name.
std::optional<ComparisonFormat> ComparisonFormatNamed(const std::string& name);

// The comparison as a table: a row per candidate, the total of each column,
// and for every further column its ratio to the first, marked where the
// spread of repeated totals is larger than the difference.
std::string ComparisonText(const Comparison& comparison, ComparisonFormat format);
