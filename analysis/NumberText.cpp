/*
 * Turns text in the user's number format into a double in two stages: Canonical checks the syntax
 * and rewrites the text, then std::from_chars converts it independently of the locale.
 * TryStrToFloat reports failure as an empty optional; StrToFloat builds on it and throws instead.
 */
#include "analysis/NumberText.h"

#include "platform/Exceptions.h"
#include "platform/Locale.h"

#include <charconv>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Rewrites the number in the form that std::from_chars reads (no leading
// '+', '.' as separator) or returns nothing when the text is no number.
std::optional<std::string> Canonical(const std::string& text, char separator)
{
    std::string::size_type begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return std::nullopt;
    // One past the last non-blank. A blank inside the number stops the scan before this point, and
    // the final comparison with `end` then refuses the text.
    const std::string::size_type end = text.find_last_not_of(' ') + 1;

    std::string number;
    std::string::size_type at = begin;
    if (text[at] == '+' || text[at] == '-') {
        if (text[at] == '-')
            number += '-';
        ++at;
    }
    // Set by a digit on either side of the separator: with a comma as separator ",5" and "5,"
    // pass, but "," or a lone sign does not.
    bool mantissaDigits = false;
    bool separatorSeen = false;
    for (; at < end && (IsDigit(text[at]) || text[at] == separator); ++at) {
        if (text[at] == separator) {
            if (separatorSeen)
                return std::nullopt;
            separatorSeen = true;
            number += '.';
        } else {
            mantissaDigits = true;
            number += text[at];
        }
    }
    if (!mantissaDigits)
        return std::nullopt;
    if (at < end && (text[at] == 'e' || text[at] == 'E')) {
        number += 'e';
        ++at;
        if (at < end && (text[at] == '+' || text[at] == '-'))
            number += text[at++];
        // An exponent needs digits of its own, so "2e" and "2e+" are refused.
        bool exponentDigits = false;
        for (; at < end && IsDigit(text[at]); ++at) {
            exponentDigits = true;
            number += text[at];
        }
        if (!exponentDigits)
            return std::nullopt;
    }
    if (at != end)
        return std::nullopt;
    return number;
}

}  // namespace

std::optional<double> TryStrToFloat(const std::string& text)
{
    const std::optional<std::string> number = Canonical(text, DecimalSeparator());
    if (!number)
        return std::nullopt;
    double value = 0;
    const char* first = number->data();
    const char* last = first + number->size();
    const auto [stop, error] = std::from_chars(first, last, value);
    // Text with good syntax can still fail here: 1e999 lies outside the range of a double.
    if (error != std::errc() || stop != last)
        return std::nullopt;
    return value;
}

double StrToFloat(const std::string& text)
{
    const std::optional<double> value = TryStrToFloat(text);
    if (!value)
        throw EConvertError("'" + text + "' is not a valid floating point value");
    return *value;
}
