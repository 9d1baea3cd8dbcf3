#include "platform/CmdLineSwitch.h"

#include "platform/CommandLine.h"

#include <cctype>

bool NamesCmdLineSwitch(const std::string& parameter, char letter)
{
    if (parameter.size() != 2 || (parameter[0] != '-' && parameter[0] != '/'))
        return false;
    const auto given = static_cast<unsigned char>(parameter[1]);
    const auto wanted = static_cast<unsigned char>(letter);
    return std::tolower(given) == std::tolower(wanted);
}

bool FindCmdLineSwitch(char letter)
{
    for (int i = 1; i <= ParamCount(); ++i)
        if (NamesCmdLineSwitch(ParamStr(i), letter))
            return true;
    return false;
}
