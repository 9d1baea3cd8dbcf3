#pragma once

#include <optional>
#include <string>

// Reads a decimal floating-point number written with the user's decimal
// separator: optional blanks around it, an optional sign, digits with at
// most one separator, an optional exponent. Nothing else is a number, so
// "Passed", "", "inf" and values out of the double range are not.
std::optional<double> TryStrToFloat(const std::string& text);

// The same, but a text that is not a number raises EConvertError.
double StrToFloat(const std::string& text);
