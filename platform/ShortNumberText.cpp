/*
 * Formats with %g, which keeps six significant digits: 1234567 gives "1.23457e+06".
 */
#include "platform/ShortNumberText.h"

#include <cstdio>

std::string ShortNumberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
