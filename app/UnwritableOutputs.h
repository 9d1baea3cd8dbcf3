#pragma once

#include "platform/LongOptions.h"

#include <optional>
#include <string>

// The first output (--json, --csv, --chart) whose file could not be
// written, with the reason; checked before any batch runs, so that a long
// batch never ends without the file that was asked for. Nothing when every
// one could be.
std::optional<std::string> UnwritableOutputError(const ParsedOptions& options);
