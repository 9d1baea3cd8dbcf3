#pragma once

#include "counts/CountingPasses.h"

#include <string>
#include <vector>

// Starts `program` (this tool and the user's parameters) once more on
// Callgrind's simulated processor, waits for it to count its passes and
// reads what it left. Throws Exception with Valgrind's last words when the
// counting process fails, and EProfileError when what it left is damaged.
CountingOutcome CountUnderCallgrind(const std::string& valgrind, const std::vector<std::string>& program);
