/*
 * Looks up the user's decimal separator and puts it into numbers printed by snprintf.
 */
#include "platform/Locale.h"

#include <clocale>
#include <cstdio>
#include <langinfo.h>
#include <locale.h>

namespace {
locale_t UserNumericLocale()
{
    // Made on the first call and kept for later ones; an unusable environment locale falls back to
    // "C".
    static locale_t user = [] {
        locale_t created = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
        return created ? created : newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return user;
}
}  // namespace

char DecimalSeparator()
{
    const char* separator = nl_langinfo_l(RADIXCHAR, UserNumericLocale());
    // A missing or empty separator becomes a point.
    return separator && *separator ? *separator : '.';
}

std::string FormatFixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string result(text);
    for (char& c : result)
        if (c == '.')
            c = DecimalSeparator();
    return result;
}
