#pragma once

#include "platform/Exceptions.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A profile file that cannot be trusted: missing, cut short, or not one
// that Callgrind writes. The message names the file and what is wrong.
class EProfileError : public Exception {
public:
    using Exception::Exception;
};

// What one Callgrind profile file says about the whole of what it counted.
struct CallgrindProfile {
    std::string Trigger;                  // why it was written, e.g. "Client Request: 3 1"
    std::vector<std::string> Events;      // the event names, in the order of the costs
    std::vector<uint64_t> Summary;        // the full cost, one number per event
    std::vector<std::string> Caches;      // the simulated caches, e.g. "I1 cache: 32768 B, 64 B, 8-way associative"

    // The summary's count of one event; throws EProfileError when the
    // profile does not count it.
    uint64_t Count(std::string_view event) const;
};

// Reads the text of a profile. Besides its header, every cost line is
// summed, and the sum must equal the totals line that ends a complete file
// and lie within the summary: a file cut short, a line that is no cost line
// or a number that is none throws EProfileError naming `name`.
CallgrindProfile ParseCallgrindProfile(std::string_view text, const std::string& name);

// The same for a file; a file that cannot be read throws EProfileError.
CallgrindProfile ReadCallgrindProfile(const std::string& path);
