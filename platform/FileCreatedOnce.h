#pragma once

#include <string>

// The content of the file at `path`. When there is no such file yet, it is
// first created with `content`, whole or not at all, the folders that lead
// to it made for the user alone. Of runs that create it at once, each ends
// with the content of the one that came first. Raises EFileError when the
// file can be neither read nor created.
std::string ReadOrCreateFile(const std::string& path, const std::string& content);
