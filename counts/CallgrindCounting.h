#pragma once

#include "counts/CountingPasses.h"
#include "platform/Exceptions.h"

#include <string>
#include <vector>

// A count that the user stopped before its end.
class ECountingCancelled : public Exception {
public:
    using Exception::Exception;
};

// How far a count has come: told the row now counted (1 to Rows) after
// every line of progress, and at least every tenth of a second with
// nothing new; false stops the count.
struct CountingProgress {
    bool (*Report)(int row, int rows, const std::string& candidate, void* context);
    void* Context;
};

// Starts `program` (this tool and the user's parameters) once more on
// Callgrind's simulated processor, waits for it to count its passes and
// reads what it left. Throws Exception with Valgrind's last words when the
// counting process fails, and EProfileError when what it left is damaged.
// With progress, the counting process's progress lines go to it, and a
// stop throws ECountingCancelled.
CountingOutcome CountUnderCallgrind(const std::string& valgrind, const std::vector<std::string>& program,
                                    const CountingProgress* progress = nullptr);
