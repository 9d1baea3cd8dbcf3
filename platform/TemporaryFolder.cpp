/*
 * Makes a uniquely named folder with mkdtemp and, on destruction, unlinks its entries before
 * rmdir, which removes empty folders only.
 */
#include "platform/TemporaryFolder.h"

#include "platform/Exceptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <unistd.h>
#include <vector>

TemporaryFolder::TemporaryFolder(const std::string& stem)
{
    // An empty TMPDIR counts as unset.
    const char* root = std::getenv("TMPDIR");
    std::string pattern = std::string(root && *root ? root : "/tmp") + "/" + stem + "-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable buffer ending in a null
    // character.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        // Saved first, because building the message may change errno.
        const int error = errno;
        throw EOSError(error, "Cannot create a temporary folder in " + pattern.substr(0, pattern.rfind('/')) + ": " +
                                  std::strerror(error));
    }
    Folder = buffer.data();
}

TemporaryFolder::~TemporaryFolder()
{
    // Only files are made in it, never folders.
    if (DIR* folder = ::opendir(Folder.c_str())) {
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                ::unlink((Folder + "/" + name).c_str());
        }
        ::closedir(folder);
    }
    ::rmdir(Folder.c_str());
}
