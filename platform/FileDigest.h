#pragma once

#include <string>
#include <string_view>

// SHA-256 of bytes, as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

// SHA-256 of a file's whole content; raises EFileError when the file
// cannot be read.
std::string FileSha256Hex(const std::string& path);
