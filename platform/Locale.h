#pragma once

#include <string>

// Texts that follow the user's regional settings (LC_NUMERIC, LC_TIME from
// the environment), read once from the environment's locale.

// The decimal separator of the user's numeric locale ("." when none is set).
char DecimalSeparator();
// value with exactly `decimals` digits after the user's decimal separator,
// rounded as printf rounds.
std::string FormatFixed(double value, int decimals);
