#include "platform/FileCreatedOnce.h"

#include "platform/TextFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void FailOnFile(const char* what, const std::string& path, int errorCode)
{
    throw EFileError(errorCode, std::string(what) + " \"" + path + "\". " + std::strerror(errorCode));
}

// Each missing folder on the way, readable by the user only.
void MakeFolders(const std::filesystem::path& folder)
{
    if (folder.empty() || std::filesystem::is_directory(folder))
        return;
    MakeFolders(folder.parent_path());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        FailOnFile("Cannot create folder", folder.string(), errno);
}

// False when there is no such file; any other failure is an error.
bool ReadFile(const std::string& path, std::string& content)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return false;
        FailOnFile("Cannot open file", path, errno);
    }
    content.clear();
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, static_cast<std::size_t>(got));
    const int error = errno;
    ::close(fd);
    if (got < 0)
        FailOnFile("Cannot read file", path, error);
    return true;
}

}  // namespace

std::string ReadOrCreateFile(const std::string& path, const std::string& content)
{
    std::string existing;
    if (ReadFile(path, existing))
        return existing;
    MakeFolders(std::filesystem::path(path).parent_path());
    // Written whole under a name of its own, then linked into place: a link
    // never replaces a file, so the first run's file stands.
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        FailOnFile("Cannot create file", path, errno);
    const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    const int writeError = errno;
    const bool closed = ::close(fd) == 0 && written;
    if (!closed || ::link(temporary.c_str(), path.c_str()) != 0) {
        const int error = !written ? writeError : errno;
        ::unlink(temporary.c_str());
        if (error != EEXIST)
            FailOnFile("Cannot create file", path, error);
    }
    ::unlink(temporary.c_str());
    if (!ReadFile(path, existing))
        FailOnFile("Cannot open file", path, ENOENT);
    return existing;
}
