#pragma once

#include "platform/LongOptions.h"

#include <span>

// The program's own long options, one row each; the usage text, the manual
// page and the shell completion are made from the same rows.
std::span<const LongOptionRow> ProgramLongOptions();
