#pragma once

#include <string>

// A new folder of this process's own under $TMPDIR (or /tmp), removed with
// the files in it when the value goes. Throws EOSError when none can be made.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& stem);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return Folder; }

private:
    std::string Folder;
};
