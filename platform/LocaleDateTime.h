#pragma once

#include <ctime>
#include <string>

// Date and time as the user's LC_TIME settings (from the environment) write
// them: the locale's date format, and its time format with hours, minutes,
// seconds and, where the locale has one, the day-half marker. The C locale
// gives 12/22/26 and 17:04:09.
std::string ShortDateText(std::time_t moment);
std::string LongTimeText(std::time_t moment);
