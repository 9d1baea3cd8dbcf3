/*
 * Keeps one id per user configuration folder by reading it from a file, or creating that file with
 * a fresh UUID, and checks its form before handing it out.
 */
#include "app/MachineId.h"

#include "platform/FileCreatedOnce.h"
#include "platform/TextFiles.h"
#include "platform/UserConfigFolder.h"
#include "runner/MachineContext.h"

#include <regex>

std::string MachineIdFileName()
{
    const std::string folder = UserConfigFolder();
    return folder.empty() ? folder : folder + "/strlcomp-bench/machine-id";
}

std::string SubmittingMachineId()
{
    const std::string fileName = MachineIdFileName();
    if (fileName.empty())
        throw EFileError(0, "Cannot keep a machine id: neither XDG_CONFIG_HOME nor a home folder is known");
    // A new UUID is drawn on each call but goes into the file only when there is none yet. The
    // line break is part of the file, hence the trimming below.
    std::string id = ReadOrCreateFile(fileName, RandomUuid() + "\n");
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r'))
        id.pop_back();
    // Someone may have edited it; another machine's id or a damaged one
    // must not quietly merge this machine's results with others.
    static const std::regex Uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    // The whole text must match, so upper-case digits or a trailing blank are refused.
    if (!std::regex_match(id, Uuid))
        throw Exception("The machine id file \"" + fileName +
                        "\" holds no machine id (a UUID in lower case); remove it to have a new one made");
    return id;
}
