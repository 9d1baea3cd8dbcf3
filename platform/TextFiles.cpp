#include "platform/TextFiles.h"

#include "platform/ConsoleOutput.h"
#include "platform/DeferredInterrupts.h"
#include "platform/ResourceLimits.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <string_view>
#include <vector>

namespace {

// Running out of descriptors is a limit of this run, not a fault of the
// file, so the message names the limits the run was started with.
[[noreturn]] void Fail(const char* what, const std::string& path, int errorCode)
{
    std::string message = std::string(what) + " \"" + path + "\". " + std::strerror(errorCode);
    if (errorCode == EMFILE || errorCode == ENFILE)
        message += " (limits: " + ResourceLimitsText() + ")";
    throw EFileError(errorCode, message);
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

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameInFolder(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A temporary file is named after the file it will replace, with
// ".<process id>-<attempt>.tmp" behind it; the file's own name is cut short
// where the whole would be longer than a folder entry may be.
std::string TemporaryName(const std::string& name, const std::string& suffix)
{
    return name.substr(0, NAME_MAX - std::min<std::size_t>(NAME_MAX, suffix.size())) + suffix;
}

std::string TemporarySuffix(pid_t process, int attempt)
{
    std::string suffix = ".";
    suffix += std::to_string(process);
    suffix += '-';
    suffix += std::to_string(attempt);
    return suffix + ".tmp";
}

// The process whose temporary file for `name` the entry is, or 0 when it
// is none.
pid_t TemporaryFileOwner(const std::string& entry, const std::string& name)
{
    constexpr std::string_view end = ".tmp";
    if (entry.size() <= end.size() || entry.compare(entry.size() - end.size(), end.size(), end) != 0)
        return 0;
    const std::size_t dash = entry.rfind('-', entry.size() - end.size());
    const std::size_t dot = dash == std::string::npos || dash == 0 ? std::string::npos : entry.rfind('.', dash - 1);
    if (dot == std::string::npos)
        return 0;
    const std::string process = entry.substr(dot + 1, dash - dot - 1);
    const std::string attempt = entry.substr(dash + 1, entry.size() - end.size() - dash - 1);
    const auto digits = [](const std::string& text) {
        return !text.empty() && text.size() < 10 &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(process) || !digits(attempt) || process[0] == '0')
        return 0;
    const pid_t owner = static_cast<pid_t>(std::stol(process));
    return entry == TemporaryName(name, TemporarySuffix(owner, std::stoi(attempt))) ? owner : 0;
}

// A run that was killed outright (SIGKILL, a power cut) can leave its
// temporary file behind, and its name, holding the process id, is never
// made again; so each write first removes those of the file it writes
// whose process has gone.
void RemoveStaleTemporaryFiles(const std::string& target)
{
    const std::string name = NameInFolder(target);
    DIR* folder = ::opendir(FolderOf(target).c_str());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        const pid_t owner = TemporaryFileOwner(entry->d_name, name);
        if (owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

// The temporary file lies in the target's folder, so that the rename
// never crosses file systems. Answers the descriptor, or -1 with errno set.
int CreateTemporaryBeside(const std::string& path, std::string& temporary)
{
    RemoveStaleTemporaryFiles(path);
    const std::string folder = path.substr(0, path.size() - NameInFolder(path).size());
    for (int attempt = 0;; ++attempt) {
        temporary = folder + TemporaryName(NameInFolder(path), TemporarySuffix(::getpid(), attempt));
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

bool NoRoom(int errorCode)
{
    return errorCode == ENOSPC || errorCode == EDQUOT;
}

// Why a file was not replaced by a new one; its old bytes are untouched.
enum class NotReplaced {
    No,
    FolderRefuses,  // the folder refuses the new file or its rename
    SharedLinks,    // the file has other names, which would keep the old content
    OwnerNotKept,   // a new file could not have the old one's owner and group
    NoRoom,         // the disk has no room for a whole new copy
};

// Gives the new file the owner and group of the one it replaces, as a run
// by root must so that the user keeps the file; false when the system
// refuses.
bool KeepOwner(int fd, const struct stat& old)
{
    struct stat created {};
    if (::fstat(fd, &created) != 0)
        return false;
    if (created.st_uid == old.st_uid && created.st_gid == old.st_gid)
        return true;
    return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// A sticky folder lets only the owner of a file (or of the folder) rename
// over it, whatever else a new file would keep.
bool StickyFolderRefuses(const std::string& target, const struct stat& old)
{
    struct stat folder {};
    return ::stat(FolderOf(target).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
           old.st_uid != ::geteuid() && folder.st_uid != ::geteuid();
}

// Writes the whole new content beside the file and puts it in the file's
// place only once it is complete, with the old file's owner, group and
// permissions. `target` is the file itself, links resolved; messages name
// `shown`, the name the caller gave. When `inPlaceAllowed`, a file with
// other names, a file whose owner a new one could not have, and a disk
// without room for a copy are answered rather than replaced (or refused),
// so that the caller can add to the file in place; a folder that refuses
// the new file is always answered, with its code in `refusal`. Whatever it
// answers, nothing has changed then.
NotReplaced ReplaceFileContent(const std::string& target, const std::string& shown, const std::string& content,
                               bool inPlaceAllowed, int& refusal)
{
    struct stat old {};
    const bool replacing = CheckReplaceable(target, shown, old);
    if (replacing && inPlaceAllowed && old.st_nlink > 1)
        return NotReplaced::SharedLinks;

    std::string temporary;
    FileDescriptor file(CreateTemporaryBeside(target, temporary));
    if (file.Get() < 0) {
        refusal = errno;
        if (FolderRefuses(refusal))
            return NotReplaced::FolderRefuses;
        if (inPlaceAllowed && NoRoom(refusal))
            return NotReplaced::NoRoom;
        Fail("Cannot create file", shown, refusal);
    }
    try {
        if (replacing && !KeepOwner(file.Get(), old) && inPlaceAllowed) {
            ::unlink(temporary.c_str());
            return StickyFolderRefuses(target, old) ? NotReplaced::FolderRefuses : NotReplaced::OwnerNotKept;
        }
        // After the owner: changing it may clear the set-id bits.
        if (replacing && ::fchmod(file.Get(), old.st_mode & 07777) != 0)
            Fail("Cannot create file", shown, errno);
        try {
            WriteAll(file.Get(), content, shown);
            if (::fsync(file.Get()) != 0 || !file.Close())
                Fail("Cannot write file", shown, errno);
        } catch (const EFileError& error) {
            if (!inPlaceAllowed || !NoRoom(error.ErrorCode))
                throw;
            ::unlink(temporary.c_str());
            return NotReplaced::NoRoom;
        }
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            refusal = errno;
            ::unlink(temporary.c_str());
            if (FolderRefuses(refusal))
                return NotReplaced::FolderRefuses;
            Fail("Cannot create file", shown, refusal);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    return NotReplaced::No;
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

// Why the lines went in place, for the line on standard error.
std::string InPlaceReason(NotReplaced kept, const std::string& path)
{
    const std::string quoted = "\"" + path + "\"";
    switch (kept) {
    case NotReplaced::SharedLinks:
        return quoted + " has other names (hard links), which a new file would leave with the old content";
    case NotReplaced::OwnerNotKept:
        return "a new " + quoted + " could not keep the owner and group of the old one";
    case NotReplaced::NoRoom:
        return "the disk has no room beside " + quoted + " for a new copy of it";
    case NotReplaced::FolderRefuses:
    case NotReplaced::No:
        break;
    }
    return "the folder of " + quoted + " does not let the file be replaced";
}

// Replaces the whole content of the file at the end of `path`'s links.
void SaveWholeFile(const std::string& path, const std::string& content)
{
    const std::string target = ResolveLinks(path);
    const DeferredInterrupts wholeOrNothing;
    int refusal = 0;
    if (ReplaceFileContent(target, path, content, false, refusal) != NotReplaced::No)
        Fail("Cannot create file", path, refusal);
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
    int refusal = 0;
    const NotReplaced kept = ReplaceFileContent(target, path, old + addition, true, refusal);
    if (kept == NotReplaced::No)
        return;
    if (!FileExists(target))
        Fail("Cannot create file", path, kept == NotReplaced::NoRoom ? ENOSPC : refusal);
    AppendInPlace(target, path, old.size(), addition);
    WriteErrorLine("strlcomp-bench: " + InPlaceReason(kept, path) + "; the new lines were appended to it in place.");
}
