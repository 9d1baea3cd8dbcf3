#pragma once

#include <cstdint>
#include <optional>

// --jobs=N: how many workers a validation uses. Without it, every processor
// the process may use; N above that count means that count.
uint32_t ValidationWorkersChoice(std::optional<uint32_t> jobs);
