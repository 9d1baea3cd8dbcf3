#pragma once

#include <cstdint>
#include <string>

// --jobs=N: how many workers a validation uses. Without it, every processor
// the process may use; N above that count means that count. The last one
// given counts, as with every GNU option.

// Empty when the command line's --jobs (if any) is a whole number from 1
// up; otherwise the message that explains it.
std::string JobsOptionError();

// The workers the command line asks for.
uint32_t ValidationWorkersChoice();
