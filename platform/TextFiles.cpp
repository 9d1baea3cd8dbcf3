#include "platform/TextFiles.h"

#include "platform/ConsoleOutput.h"
#include "platform/DeferredInterrupts.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

// Messages name `shown`, the name the caller gave.
std::string ReadWholeFile(const std::string& path, const std::string& shown)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        Fail("Cannot open file", shown, errno);
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count == 0)
            return content;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot read file", shown, errno);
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
bool CheckReplaceable(const std::string& target, const std::string& shown, struct stat& status)
{
    if (::stat(target.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return false;
        Fail("Cannot create file", shown, errno);
    }
    FileDescriptor existing(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (existing.Get() < 0)
        Fail("Cannot create file", shown, errno);
    if (!S_ISREG(status.st_mode))
        Fail("Cannot create file", shown, EINVAL);
    return true;
}

// The temporary file lies in the target's folder, so that the rename
// never crosses file systems. Answers the descriptor, or -1 with errno set.
int CreateTemporaryBeside(const std::string& path, std::string& temporary)
{
    for (int attempt = 0;; ++attempt) {
        temporary = path + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST || attempt == 100)
            return fd;
    }
}

// The folder refuses the new file beside the old one, or refuses to let it
// take the old one's place (a sticky folder and a file of another owner).
bool FolderRefuses(int errorCode)
{
    return errorCode == EACCES || errorCode == EPERM;
}

// Writes the whole new content beside the file and puts it in the file's
// place only once it is complete. `target` is the file itself, links
// resolved; messages name `shown`, the name the caller gave. Answers 0, or
// the code with which the folder refused the new file; then nothing has
// changed.
int ReplaceFileContent(const std::string& target, const std::string& shown, const std::string& content)
{
    struct stat old {};
    const bool replacing = CheckReplaceable(target, shown, old);

    std::string temporary;
    FileDescriptor file(CreateTemporaryBeside(target, temporary));
    if (file.Get() < 0) {
        if (FolderRefuses(errno))
            return errno;
        Fail("Cannot create file", shown, errno);
    }
    try {
        if (replacing && ::fchmod(file.Get(), old.st_mode & 07777) != 0)
            Fail("Cannot create file", shown, errno);
        WriteAll(file.Get(), content, shown);
        if (::fsync(file.Get()) != 0 || !file.Close())
            Fail("Cannot write file", shown, errno);
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            if (FolderRefuses(error))
                return error;
            Fail("Cannot create file", shown, error);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    return 0;
}

// Adds `addition` behind the first `oldSize` bytes of the file, in place,
// and makes sure it reached the disk. A write that fails half-way is taken
// back, so the file then holds its old bytes only.
void AppendInPlace(const std::string& target, const std::string& shown, std::size_t oldSize,
                   const std::string& addition)
{
    FileDescriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (file.Get() < 0)
        Fail("Cannot open file", shown, errno);
    try {
        if (::lseek(file.Get(), static_cast<off_t>(oldSize), SEEK_SET) < 0)
            Fail("Cannot write file", shown, errno);
        WriteAll(file.Get(), addition, shown);
        if (::fsync(file.Get()) != 0)
            Fail("Cannot write file", shown, errno);
    } catch (...) {
        if (::ftruncate(file.Get(), static_cast<off_t>(oldSize)) == 0)
            ::fsync(file.Get());
        throw;
    }
    if (!file.Close())
        Fail("Cannot write file", shown, errno);
}

// The file that `path` ends at: each link in a chain is followed, a
// relative one read in the folder of the link itself. A name that does not
// exist (yet) is its own end, so a link to a file still to be made leads to
// where that file will be.
std::string ResolveLinks(const std::string& path)
{
    constexpr int MostLinks = 40;  // as many as the kernel follows
    std::string current = path;
    std::vector<char> target(PATH_MAX);
    for (int link = 0; link <= MostLinks; ++link) {
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0)
            return current;
        if (static_cast<std::size_t>(length) == target.size())
            Fail("Cannot open file", path, ENAMETOOLONG);
        std::string next(target.data(), static_cast<std::size_t>(length));
        const std::size_t slash = current.rfind('/');
        if (next.front() != '/' && slash != std::string::npos)
            next = current.substr(0, slash + 1) + next;
        current = next;
    }
    Fail("Cannot open file", path, ELOOP);
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// An exclusive advisory lock that runs of this tool take around reading a
// results file and writing it back, so that two runs never both add to the
// same old content. It is held on the file's folder, which needs no lock
// file of its own and stays the same while the file is replaced; where the
// folder cannot be opened, on the file itself. A file system without such
// locks is written without one, as before.
class ResultsFileLock {
public:
    ResultsFileLock(const std::string& target, const std::string& shown, std::chrono::milliseconds wait)
        : Lock(OpenLockTarget(target))
    {
        if (Lock.Get() < 0)
            return;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (::flock(Lock.Get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                return;
            if (std::chrono::steady_clock::now() >= deadline)
                throw EFileError(EWOULDBLOCK, "Cannot lock file \"" + shown + "\". Another run kept it locked for " +
                                                  std::to_string(wait.count() / 1000) + " seconds");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    static int OpenLockTarget(const std::string& target)
    {
        const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return folder >= 0 ? folder : ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    }
    // Closing the descriptor releases the lock.
    FileDescriptor Lock;
};

// Replaces the whole content of the file at the end of `path`'s links.
void SaveWholeFile(const std::string& path, const std::string& content)
{
    const std::string target = ResolveLinks(path);
    const DeferredInterrupts wholeOrNothing;
    if (const int refused = ReplaceFileContent(target, path, content))
        Fail("Cannot create file", path, refused);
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

bool SameFile(const std::string& path1, const std::string& path2)
{
    struct stat status1 {}, status2 {};
    if (::stat(path1.c_str(), &status1) == 0 && ::stat(path2.c_str(), &status2) == 0)
        return status1.st_dev == status2.st_dev && status1.st_ino == status2.st_ino;
    try {
        std::error_code error;
        const auto place = [&error](const std::string& path) {
            return std::filesystem::weakly_canonical(std::filesystem::absolute(ResolveLinks(path), error), error);
        };
        const std::filesystem::path place1 = place(path1), place2 = place(path2);
        return !error && place1 == place2;
    } catch (const EFileError&) {
        return false;  // a loop of links leads to no file at all
    }
}

void SaveBytesToFile(const std::string& path, const std::string& content)
{
    SaveWholeFile(path, content);
}

void LoadLinesFromFile(const std::string& path, TStrings& lines)
{
    const std::string content = ReadWholeFile(path, path);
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
    SaveWholeFile(path, lines.Text());
}

void AppendLinesToFile(const std::string& path, const TStrings& lines, std::chrono::milliseconds lockWait)
{
    const std::string target = ResolveLinks(path);
    const ResultsFileLock lock(target, path, lockWait);
    const DeferredInterrupts wholeOrNothing;
    const std::string old = FileExists(target) ? ReadWholeFile(target, path) : std::string();
    std::string addition = lines.Text();
    if (!old.empty() && old.back() != '\n' && old.back() != '\r')
        addition = "\r\n" + addition;
    const int refused = ReplaceFileContent(target, path, old + addition);
    if (!refused)
        return;
    if (!FileExists(target))
        Fail("Cannot create file", path, refused);
    AppendInPlace(target, path, old.size(), addition);
    WriteErrorLine("strlcomp-bench: the folder of \"" + path +
                   "\" does not let the file be replaced; the new lines were appended to it in place.");
}
