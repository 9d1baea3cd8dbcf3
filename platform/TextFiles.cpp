#include "platform/TextFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& path, int errorCode)
{
    throw EFileError(errorCode, std::string(what) + " \"" + path + "\". " + std::strerror(errorCode));
}

// Closes the descriptor when it goes out of scope, whatever happened.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : Fd(fd) {}
    ~FileDescriptor()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return Fd; }
    // Closes now and tells whether the data reached the file system.
    bool Close()
    {
        const int fd = Fd;
        Fd = -1;
        return ::close(fd) == 0;
    }

private:
    int Fd;
};

std::string ReadWholeFile(const std::string& path)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        Fail("Cannot open file", path, errno);
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count == 0)
            return content;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot read file", path, errno);
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

void WriteAll(int fd, const std::string& content, const std::string& path)
{
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t count = ::write(fd, content.data() + written, content.size() - written);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot write file", path, errno);
        }
        written += static_cast<std::size_t>(count);
    }
}

// A file that exists must be writable, as it would have to be if it were
// rewritten in place; the rename below would otherwise replace a file that
// the user made read-only. Answers its status, or nothing for a new file.
bool CheckReplaceable(const std::string& path, struct stat& status)
{
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return false;
        Fail("Cannot create file", path, errno);
    }
    FileDescriptor existing(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (existing.Get() < 0)
        Fail("Cannot create file", path, errno);
    if (!S_ISREG(status.st_mode))
        Fail("Cannot create file", path, EINVAL);
    return true;
}

// The temporary file lies in the target's folder, so that the rename
// never crosses file systems.
int CreateTemporaryBeside(const std::string& path, std::string& temporary)
{
    for (int attempt = 0;; ++attempt) {
        temporary = path + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST || attempt == 100)
            Fail("Cannot create file", path, errno);
    }
}

// Writes the whole new content beside the file and puts it in the file's
// place only once it is complete.
void ReplaceFileContent(const std::string& path, const std::string& content)
{
    struct stat old {};
    const bool replacing = CheckReplaceable(path, old);

    std::string temporary;
    FileDescriptor file(CreateTemporaryBeside(path, temporary));
    try {
        if (replacing && ::fchmod(file.Get(), old.st_mode & 07777) != 0)
            Fail("Cannot create file", path, errno);
        WriteAll(file.Get(), content, path);
        if (::fsync(file.Get()) != 0 || !file.Close())
            Fail("Cannot write file", path, errno);
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            Fail("Cannot create file", path, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

}  // namespace

bool FileExists(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool DeleteFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

void LoadLinesFromFile(const std::string& path, TStrings& lines)
{
    const std::string content = ReadWholeFile(path);
    TStringList loaded;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            loaded.Add(content.substr(start));
            break;
        }
        loaded.Add(content.substr(start, end - start));
        start = end + (content.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    lines.Clear();
    for (const std::string& line : loaded.Items())
        lines.Add(line);
}

void SaveLinesToFile(const std::string& path, const TStrings& lines)
{
    ReplaceFileContent(path, lines.Text());
}

void AppendLinesToFile(const std::string& path, const TStrings& lines)
{
    std::string content = FileExists(path) ? ReadWholeFile(path) : std::string();
    if (!content.empty() && content.back() != '\n' && content.back() != '\r')
        content += "\r\n";
    ReplaceFileContent(path, content + lines.Text());
}
