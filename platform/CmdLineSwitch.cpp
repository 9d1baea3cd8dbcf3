/*
 * Matches a two-character switch without regard to case.
 */
#include "platform/CmdLineSwitch.h"

#include <cctype>

bool NamesCmdLineSwitch(const std::string& parameter, char letter)
{
    if (parameter.size() != 2 || (parameter[0] != '-' && parameter[0] != '/'))
        return false;
    // tolower is undefined for negative values other than EOF.
    const auto given = static_cast<unsigned char>(parameter[1]);
    const auto wanted = static_cast<unsigned char>(letter);
    return std::tolower(given) == std::tolower(wanted);
}
