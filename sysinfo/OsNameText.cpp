/*
 * Joins the distribution's name, the kernel's version numbers and its version string into one
 * line.
 */
#include "sysinfo/SystemInfoUnit.h"

#include "platform/OsVersion.h"

std::string OsNameText()
{
    const OsVersion version = QueryOsVersion();
    return version.Name + " (Linux." + std::to_string(version.Major) + "." + std::to_string(version.Minor) + "." +
           std::to_string(version.Patch) + ") " + version.KernelVersion;
}
