#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

class ResultsStore;

// token add NAME [--rate=N]: a new random token that may submit, of which
// the store keeps only the hash. The token itself is the last line on
// `out`, so that a script takes it with tail -n 1; it is shown this once.
int AddTokenCommand(ResultsStore& store, const std::string& name, std::optional<int64_t> rate, std::ostream& out,
                    std::ostream& err);
