#pragma once

#include "platform/Exceptions.h"
#include "platform/TStrings.h"

#include <chrono>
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

// True when both names lead to one file: the same file (hard links
// included), or the same place once every symbolic link is followed, so that
// a link to a file still to be made counts too.
bool SameFile(const std::string& path1, const std::string& path2);

// Replaces the lines with those of an 8-bit text file. Lines may end in
// CR LF, LF or CR; the end of the last line may be missing. On failure the
// lines stay as they were.
void LoadLinesFromFile(const std::string& path, TStrings& lines);

// Writes the lines as an 8-bit text file, each ended by CR LF. The new
// content goes to a file beside the old one, which it replaces only once it
// is complete, so a failure, a crash or an interrupt in between leaves the
// old file whole and no temporary file behind. A symbolic link (or a chain
// of them) is followed, and the file it ends at is the one replaced, in its
// own folder. An existing file keeps its permissions; one that may not be
// written is refused, as writing it in place would be.
void SaveLinesToFile(const std::string& path, const TStrings& lines);

// Writes the bytes as the whole content of the file (a picture, say),
// replacing it as SaveLinesToFile does.
void SaveBytesToFile(const std::string& path, const std::string& content);

// How long AppendLinesToFile waits for another run to finish writing.
inline constexpr std::chrono::milliseconds ResultsFileLockWait{30000};

// Adds the lines behind what the file holds, each ended by CR LF, and
// creates the file when there is none. The old content stays byte for byte
// in front of them, whatever its line ends; when its last line has no line
// end, CR LF goes behind it first, so that the new lines start lines of
// their own. Replaces the file as SaveLinesToFile does where the folder
// allows it. Where the folder refuses (a shared folder the user may not
// write, a sticky folder and a file of another owner) but the file itself
// may be written, the lines are appended in place and synced, and one line
// on standard error says so; a write that fails half-way is taken back.
// Reading and writing run under an advisory lock, so runs that add to the
// same file at once each add their lines whole, one after the other; a lock
// not had within `lockWait` raises EFileError and changes nothing.
void AppendLinesToFile(const std::string& path, const TStrings& lines,
                       std::chrono::milliseconds lockWait = ResultsFileLockWait);
