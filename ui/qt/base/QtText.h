#pragma once

#include <QString>

#include <string>

// A text of the program's as Qt shows it. Names come from the user's
// libraries and files, which Linux writes in UTF-8; the built-in texts are
// ASCII, which reads the same either way.
inline QString ToQt(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
