/*
 * Checks the file itself first, if there is one, then the folder that the new file would go to,
 * and answers with the first obstacle found.
 */
#include "platform/WritableFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

std::string WhyFileCannotBeWritten(const std::string& path)
{
    namespace fs = std::filesystem;
    if (path.empty())
        return "no file name";
    std::error_code error;
    fs::path target = path;
    if (fs::exists(target, error)) {
        if (!fs::is_regular_file(target, error))
            return "not a regular file";
        if (::access(path.c_str(), W_OK) != 0)
            return std::strerror(errno);
        target = fs::canonical(target, error);
        if (error)
            return error.message();
    } else if (fs::is_symlink(fs::symlink_status(target, error))) {
        // The link leads to nothing yet, so its own text gives the place. A relative one counts
        // from the link's folder: out/a.txt pointing to b.txt gives out/b.txt.
        const fs::path link = fs::read_symlink(target, error);
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    // A bare name such as x.txt has no parent path, so the current folder is checked.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::exists(folder, error))
        return "the folder \"" + folder.string() + "\" does not exist";
    if (!fs::is_directory(folder, error))
        return "\"" + folder.string() + "\" is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder \"" + folder.string() + "\" cannot be written: " + std::strerror(errno);
    return "";
}
