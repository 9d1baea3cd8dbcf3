/*
 * Chooses where dialogs start by falling back in turn: the installed examples, the program's
 * folder, then the current folder.
 */
#include "app/MainUnitDialogFolders.h"

#include "platform/FolderAccess.h"

#include <filesystem>
#include <system_error>

std::string ExportStartFolder(const std::string& executableFolder)
{
    return FolderMayBeWritten(executableFolder) ? executableFolder : CurrentFolder();
}

std::string InstalledExamplesFolder(const std::string& executableFolder)
{
    // Normalised as text alone, so the folder need not exist.
    return (std::filesystem::path(executableFolder) / STRLCOMP_EXAMPLES_FROM_PROGRAM).lexically_normal().string();
}

std::string LoadStartFolder(const std::string& executableFolder)
{
    const std::string examples = InstalledExamplesFolder(executableFolder);
    // With an error_code, a failed lookup gives false instead of throwing.
    std::error_code error;
    return std::filesystem::is_directory(examples, error) ? examples : ExportStartFolder(executableFolder);
}
