#pragma once

#include <QString>

#include <string>

// A text of the program's as Qt shows it: each byte one Latin-1
// character, so that no byte is lost or changed on the way.
inline QString ToQt(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
