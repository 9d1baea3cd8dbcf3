#include "platform/IsoDateTime.h"

#include <time.h>

std::string IsoDateTimeText(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    // strftime writes the offset as +hhmm; the format wants +hh:mm.
    if (length < 5)
        return std::string(text, length);
    return std::string(text, length - 2) + ":" + std::string(text + length - 2, 2);
}
