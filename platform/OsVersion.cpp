/*
 * Gathers the version from two sources: uname for the kernel's numbers and build text, and an
 * os-release file for the distribution's name. QueryOsVersion does the asking and hands the texts
 * to two parsers, which work on their arguments alone and so can be run on any text. An unreadable
 * file simply turns into empty text on the way.
 */
#include "platform/OsVersion.h"

#include "platform/Exceptions.h"

#include <cctype>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <sys/utsname.h>

namespace {

bool EscapedInDoubleQuotes(char c)
{
    return c == '"' || c == '\\' || c == '$' || c == '`';
}

// A shell-style value: double quotes allow \" \\ \$ \` escapes, single
// quotes take everything literally, an unquoted value ends at a blank.
std::string UnquoteValue(const std::string& value)
{
    std::string text;
    // Holds the quote character now open, or 0 outside quotes, so that pieces join as in a shell:
    // a"b c"d gives ab cd.
    char quote = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                text += c;
        } else if (c == '\\' && i + 1 < value.size() && (quote == 0 || EscapedInDoubleQuotes(value[i + 1]))) {
            // The backslash is dropped and the next character kept, even a quote or a blank.
            // Within double quotes a backslash before any other character stays, so "\n" remains
            // two characters.
            text += value[++i];
        } else if (quote == '"') {
            if (c == '"')
                quote = 0;
            else
                text += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            break;
        } else {
            text += c;
        }
    }
    return text;
}

std::string ReadWholeFile(const char* path)
{
    std::ifstream file(path);
    if (!file)
        return {};
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

}  // namespace

std::string PrettyNameFromOsRelease(const std::string& contents)
{
    std::istringstream lines(contents);
    std::string line;
    const std::string key = "PRETTY_NAME=";
    // The first line that begins with the key wins; later ones are not looked at.
    while (std::getline(lines, line))
        if (line.compare(0, key.size(), key) == 0)
            return UnquoteValue(line.substr(key.size()));
    return {};
}

void ParseKernelRelease(const std::string& release, uint32_t& major, uint32_t& minor, uint32_t& patch)
{
    // The loop visits all three parts even when the numbers end early, so each is set whatever the
    // caller's variables held: "6.1-rc2" gives 6, 1, 0.
    uint32_t* parts[] = {&major, &minor, &patch};
    size_t position = 0;
    for (uint32_t* part : parts) {
        *part = 0;
        bool digits = false;
        while (position < release.size() && std::isdigit(static_cast<unsigned char>(release[position]))) {
            *part = *part * 10 + static_cast<uint32_t>(release[position++] - '0');
            digits = true;
        }
        if (!digits || position >= release.size() || release[position] != '.') {
            // The rest of the release is no longer numbers.
            position = release.size();
            continue;
        }
        ++position;
    }
}

OsVersion QueryOsVersion()
{
    utsname kernel{};
    if (uname(&kernel) != 0)
        throw EOSError::FromErrorCode(errno);
    OsVersion version;
    ParseKernelRelease(kernel.release, version.Major, version.Minor, version.Patch);
    version.KernelVersion = kernel.version;
    // The system's own file, then the vendor's copy that it usually links to.
    std::string contents = ReadWholeFile("/etc/os-release");
    // Only a first file without text leads to the second; one that merely lacks PRETTY_NAME does
    // not.
    if (contents.empty())
        contents = ReadWholeFile("/usr/lib/os-release");
    version.Name = PrettyNameFromOsRelease(contents);
    return version;
}
