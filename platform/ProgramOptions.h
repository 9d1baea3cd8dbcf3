#pragma once

#include "platform/LongOptions.h"

#include <span>

// The program's own long options, one row each; the usage text is made
// from the same rows.
std::span<const LongOptionRow> ProgramLongOptions();
