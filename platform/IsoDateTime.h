#pragma once

#include <ctime>
#include <string>

// The local date and time with the offset from UTC, as tools that read
// machine-made files expect it: 2026-12-22T05:23:02+00:00.
std::string IsoDateTimeText(std::time_t moment);
