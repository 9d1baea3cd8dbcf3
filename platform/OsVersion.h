#pragma once

#include <cstdint>
#include <string>

// What the system says of itself: the distribution's name and the kernel's
// release numbers and version string.
struct OsVersion {
    std::string Name;           // PRETTY_NAME of os-release; empty when there is none
    uint32_t Major = 0;         // kernel release, e.g. 6 of "6.1.0-18-amd64"
    uint32_t Minor = 0;         // 1
    uint32_t Patch = 0;         // 0
    std::string KernelVersion;  // the kernel's build text, e.g. "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1"
};

// Raises EOSError when the kernel cannot be asked; a missing os-release only
// leaves the name empty.
OsVersion QueryOsVersion();

// PRETTY_NAME from the text of an os-release file, its quoting undone;
// empty when the file has none.
std::string PrettyNameFromOsRelease(const std::string& contents);

// The leading numbers of a kernel release text ("6.18.44-fc" gives 6, 18,
// 44); a part that is missing or not a number reads 0.
void ParseKernelRelease(const std::string& release, uint32_t& major, uint32_t& minor, uint32_t& patch);
