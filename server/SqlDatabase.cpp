/*
 * Converts database values to text and integers without raising, whichever type the back end
 * returned.
 */
#include "server/SqlDatabase.h"

#include <charconv>
#include <cstdio>

std::string SqlText(const SqlValue& value)
{
    if (std::holds_alternative<int64_t>(value))
        return std::to_string(std::get<int64_t>(value));
    if (std::holds_alternative<double>(value)) {
        char text[32];
        // Seventeen significant digits let a double be read back unchanged; 0.1 appears as
        // 0.10000000000000001.
        std::snprintf(text, sizeof text, "%.17g", std::get<double>(value));
        return text;
    }
    if (std::holds_alternative<std::string>(value))
        return std::get<std::string>(value);
    return "";
}

int64_t SqlInteger(const SqlValue& value)
{
    if (std::holds_alternative<int64_t>(value))
        return std::get<int64_t>(value);
    if (std::holds_alternative<double>(value))
        return static_cast<int64_t>(std::get<double>(value));
    if (std::holds_alternative<std::string>(value)) {
        const std::string& text = std::get<std::string>(value);
        int64_t number = 0;
        // Reads the leading number: "12ab" gives 12, and "abc" leaves 0.
        std::from_chars(text.data(), text.data() + text.size(), number);
        return number;
    }
    return 0;
}
