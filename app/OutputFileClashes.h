#pragma once

#include "platform/LongOptions.h"

#include <optional>
#include <string>

// Two outputs of different kinds (--json, --csv, --chart) that lead to one
// file would overwrite each other, the first one lost though reported as
// written; checked before any batch runs. Nothing when each kind has files
// of its own (a repeated option writes each of its files).
std::optional<std::string> OutputFileClashError(const ParsedOptions& options);
