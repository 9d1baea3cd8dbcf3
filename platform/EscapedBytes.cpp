/*
 * Copies the text byte by byte, letting the caller's predicate decide which bytes stay and which
 * become four-character escapes.
 */
#include "platform/EscapedBytes.h"

std::string EscapedBytes(const std::string& text, bool (*kept)(unsigned char byte))
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte above 0x7F would otherwise give a negative index into
        // Digits.
        const auto byte = static_cast<unsigned char>(c);
        if (kept(byte)) {
            shown += c;
        } else {
            shown += "\\x";
            shown += Digits[byte >> 4];
            shown += Digits[byte & 0xF];
        }
    }
    return shown;
}
