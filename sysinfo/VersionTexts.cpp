// The version numbers that the build stamped into an executable.
#include "sysinfo/SystemInfoUnit.h"

#include "platform/ElfVersionNote.h"
#include "platform/ExecutablePath.h"

namespace {

// Each 32-bit word packs two version numbers, the more significant in its upper 16 bits, so both
// halves lie between 0 and 65535.
int32_t UpperHalf(uint32_t word)
{
    return static_cast<int32_t>(word >> 16);
}

int32_t LowerHalf(uint32_t word)
{
    return static_cast<int32_t>(word & 0xFFFF);
}

}  // namespace

std::string ReadVersionNumbers(const std::string& path, bool productVersion, VersionNumbers& numbers)
{
    // Cleared first, so that both early returns leave zeros rather than the caller's old values.
    numbers = VersionNumbers{};
    FixedVersionInfo info;
    switch (ReadElfVersionNote(path, info)) {
    case VersionNoteResult::Missing:
        return "No version info";
    case VersionNoteResult::Malformed:
        return {};
    case VersionNoteResult::Found:
        break;
    }
    const uint32_t mostSignificant = productVersion ? info.ProductVersionMS : info.FileVersionMS;
    const uint32_t leastSignificant = productVersion ? info.ProductVersionLS : info.FileVersionLS;
    numbers = {UpperHalf(mostSignificant), LowerHalf(mostSignificant), UpperHalf(leastSignificant),
               LowerHalf(leastSignificant)};
    return std::to_string(numbers.Major) + "." + std::to_string(numbers.Minor) + "." +
           std::to_string(numbers.Release) + "." + std::to_string(numbers.Build);
}

std::string ProgramVersionText()
{
    VersionNumbers numbers;
    // The returned text is ignored: without version information the numbers are 0, which yields
    // "0.0.0".
    ReadVersionNumbers(RunningImagePath(), false, numbers);
    return std::to_string(numbers.Major) + "." + std::to_string(numbers.Minor) + "." +
           std::to_string(numbers.Release);
}
