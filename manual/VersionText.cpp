/*
 * Composes the --version text from the version numbers stored in the running program's own image
 * file and from descriptions of the build, followed by fixed licence lines.
 */
#include "manual/ProgramManual.h"

#include "platform/ExecutablePath.h"
#include "sysinfo/SystemInfoUnit.h"

#include <cctype>

std::string VersionText()
{
    VersionNumbers numbers;
    const std::string version = ReadVersionNumbers(RunningImagePath(), false, numbers);
    // A version starts with a digit. Both an empty text and a message such as "No version info"
    // fail this test and are replaced by the bracketed note.
    const bool found = !version.empty() && std::isdigit(static_cast<unsigned char>(version[0]));
    return "strlcomp-bench " + (found ? version : "(no version information)") + "\n" +
           "Compiler: " + CompilerNameText() + "\n" + "Compiler settings: " + CompilerSettingsText() + "\n" + "Build: " + BuildArchitectureText() + "\n" +
           "Copyright (C) 2026 the strlcomp-bench authors.\n"
           "License MIT: <https://opensource.org/licenses/MIT>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}
