#pragma once

#include "platform/Exceptions.h"
#include "platform/TStrings.h"

#include <string>

// A file that could not be read or written: the path, what failed and the
// system's own text, e.g. Cannot create file "x.txt". Permission denied
class EFileError : public EOSError {
public:
    using EOSError::EOSError;
};

// True when a regular file (or a link to one) of that name exists.
bool FileExists(const std::string& path);
// Removes the file; false when it could not be removed.
bool DeleteFile(const std::string& path);

// Replaces the lines with those of an 8-bit text file. Lines may end in
// CR LF, LF or CR; the end of the last line may be missing. On failure the
// lines stay as they were.
void LoadLinesFromFile(const std::string& path, TStrings& lines);

// Writes the lines as an 8-bit text file, each ended by CR LF. The new
// content goes to a file beside the old one, which it replaces only once it
// is complete, so a failure or a crash in between leaves the old file whole.
// An existing file keeps its permissions; one that may not be written is
// refused, as writing it in place would be.
void SaveLinesToFile(const std::string& path, const TStrings& lines);

// Adds the lines behind what the file holds, each ended by CR LF, and
// creates the file when there is none. The old content stays byte for byte
// in front of them, whatever its line ends; when its last line has no line
// end, CR LF goes behind it first, so that the new lines start lines of
// their own. Replaces the file as SaveLinesToFile does.
void AppendLinesToFile(const std::string& path, const TStrings& lines);
