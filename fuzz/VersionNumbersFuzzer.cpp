// ReadVersionNumbers over arbitrary and truncated ELF files: it reads
// nothing outside the file, and its text and numbers always agree: "No
// version info" or an empty text with all numbers 0, or the four numbers,
// each of 16 bits, joined by points.
#include "sysinfo/SystemInfoUnit.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

[[noreturn]] void Broken(const char* promise)
{
    std::fprintf(stderr, "ReadVersionNumbers broke its promise: %s\n", promise);
    std::abort();
}

class ScratchFile {
public:
    ScratchFile()
        : Path((std::filesystem::temp_directory_path() /
                ("strlcomp-fuzz-elf-" + std::to_string(std::random_device{}())))
                   .string())
    {
    }
    ~ScratchFile() { std::filesystem::remove(Path); }
    const std::string Path;
};

bool SixteenBits(int32_t number)
{
    return number >= 0 && number <= 0xFFFF;
}

void Check(const std::string& path, bool productVersion)
{
    VersionNumbers numbers{1, 2, 3, 4};
    const std::string text = ReadVersionNumbers(path, productVersion, numbers);
    const bool zero = numbers.Major == 0 && numbers.Minor == 0 && numbers.Release == 0 && numbers.Build == 0;
    if (text == "No version info" || text.empty()) {
        if (!zero)
            Broken("without version numbers all four are 0");
        return;
    }
    if (!SixteenBits(numbers.Major) || !SixteenBits(numbers.Minor) || !SixteenBits(numbers.Release) ||
        !SixteenBits(numbers.Build))
        Broken("each number has 16 bits");
    if (text != std::to_string(numbers.Major) + "." + std::to_string(numbers.Minor) + "." +
                    std::to_string(numbers.Release) + "." + std::to_string(numbers.Build))
        Broken("the text shows the four numbers");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFile file;
    std::ofstream(file.Path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Check(file.Path, false);
    Check(file.Path, true);
    return 0;
}
