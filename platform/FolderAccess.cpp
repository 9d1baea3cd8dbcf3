/*
 * Answers folder questions by return value instead of exceptions.
 */
#include "platform/FolderAccess.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

bool FolderMayBeWritten(const std::string& folder)
{
    // Creating a file takes both write and search permission on the folder.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string CurrentFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}
