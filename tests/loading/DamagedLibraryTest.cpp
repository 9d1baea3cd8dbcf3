// A library whose headers claim more than the file holds is refused with a
// message, never read (or allocated for) beyond its end.
#include "TestLibraries.h"

#include "candidates/CandidateLoading.h"
#include "platform/Exceptions.h"
#include "tests/support/WholeFile.h"

#include <cstring>
#include <elf.h>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using Ehdr = std::conditional_t<sizeof(void*) == 8, Elf64_Ehdr, Elf32_Ehdr>;
using Shdr = std::conditional_t<sizeof(void*) == 8, Elf64_Shdr, Elf32_Shdr>;

// The example library with the size of its dynamic symbols' string table
// set to about 2 GB.
std::string WithHugeNameTable(const std::string& bytes)
{
    std::string damaged = bytes;
    Ehdr header;
    std::memcpy(&header, damaged.data(), sizeof header);
    const auto sectionAt = [&](std::size_t index) { return header.e_shoff + index * header.e_shentsize; };
    for (std::size_t index = 0; index < header.e_shnum; ++index) {
        Shdr table;
        std::memcpy(&table, damaged.data() + sectionAt(index), sizeof table);
        if (table.sh_type != SHT_DYNSYM)
            continue;
        Shdr names;
        std::memcpy(&names, damaged.data() + sectionAt(table.sh_link), sizeof names);
        names.sh_size = 0x7FFF0000;
        std::memcpy(damaged.data() + sectionAt(table.sh_link), &names, sizeof names);
    }
    return damaged;
}

// The address space in use now, so that a limit can leave a margin of
// what the test allows beyond it (a sanitizer build maps a lot at start).
rlim_t AddressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// Loads the library with half a gigabyte of address space beyond what runs
// now, far less than the table claims; the refusal goes to standard error.
[[noreturn]] void LoadWithLittleMemory(const std::string& library)
{
    const rlim_t limit = AddressSpaceInUse() + (rlim_t{512} << 20);
    const rlimit low{limit, limit};
    ::setrlimit(RLIMIT_AS, &low);
    try {
        LoadCandidates({library});
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        std::_Exit(0);
    }
    std::_Exit(1);
}

using DamagedLibrary = LoadingFolder;

TEST_F(DamagedLibrary, ANameTableLargerThanTheFileIsNeverAllocated)
{
    const std::string library = Write("damaged.so", WithHugeNameTable(ReadWholeFile(EXAMPLE_LIBRARY)));
    EXPECT_EXIT(LoadWithLittleMemory(library), testing::ExitedWithCode(0),
                "Cannot load \".*damaged.so\": it exports no function whose name begins with");
}

}  // namespace
