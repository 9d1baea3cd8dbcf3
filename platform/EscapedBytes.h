#pragma once

#include <string>

// The text with every byte that `kept` refuses written as \xHH (upper-case
// hex), so that a message shows it without acting on it.
std::string EscapedBytes(const std::string& text, bool (*kept)(unsigned char byte));
