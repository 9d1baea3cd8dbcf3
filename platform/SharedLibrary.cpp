#include "platform/SharedLibrary.h"

#include "platform/BoundedFile.h"
#include "platform/ChildProcess.h"
#include "platform/Exceptions.h"
#include "platform/SignalText.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <set>
#include <sys/stat.h>

namespace {

// Tables with more entries than this are damage, not structure.
constexpr uint64_t LargestSectionHeaderCount = 65535;
constexpr uint64_t LargestSymbolCount = 1u << 22;

#if defined(__x86_64__)
constexpr unsigned char OwnClass = ELFCLASS64;
constexpr uint16_t OwnMachine = EM_X86_64;
constexpr const char* OwnArchitecture = "64-bit x86-64";
#else
constexpr unsigned char OwnClass = ELFCLASS32;
constexpr uint16_t OwnMachine = EM_386;
constexpr const char* OwnArchitecture = "32-bit i386";
#endif

[[noreturn]] void Refuse(const std::string& path, const std::string& reason)
{
    throw Exception(CannotLoadText(path) + reason);
}

std::string ArchitectureName(unsigned char elfClass, uint16_t machine)
{
    if (elfClass == ELFCLASS32 && machine == EM_386)
        return "32-bit i386";
    if (elfClass == ELFCLASS64 && machine == EM_X86_64)
        return "64-bit x86-64";
    return std::string(elfClass == ELFCLASS32 ? "32-bit" : "64-bit") + " machine " + std::to_string(machine);
}

// The file must be an ELF shared object of this build's class and machine
// before the loader is asked: the loader's own words for a wrong file are
// less clear, and a file of the other architecture is a common slip.
void CheckHeader(const std::string& path, BoundedFile& file)
{
    unsigned char ident[EI_NIDENT];
    if (!file.Read(0, sizeof ident, ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        Refuse(path, "not a shared library (no ELF file)");
    if (ident[EI_DATA] != ELFDATA2LSB || (ident[EI_CLASS] != ELFCLASS32 && ident[EI_CLASS] != ELFCLASS64))
        Refuse(path, "not a shared library for this processor");
    // e_type and e_machine lie at the same offsets in both classes.
    Elf32_Half typeAndMachine[2];
    if (!file.Read(EI_NIDENT, sizeof typeAndMachine, typeAndMachine))
        Refuse(path, "not a shared library (cut short)");
    if (typeAndMachine[0] != ET_DYN)
        Refuse(path, "not a shared library (an ELF file of another kind)");
    if (ident[EI_CLASS] != OwnClass || typeAndMachine[1] != OwnMachine)
        Refuse(path, "a " + ArchitectureName(ident[EI_CLASS], typeAndMachine[1]) + " library; this build loads " +
                         OwnArchitecture + " libraries only");
}

template <class Header, class SectionHeader, class Symbol>
std::vector<ExportedSymbol> ReadExports(BoundedFile& file)
{
    std::vector<ExportedSymbol> symbols;
    Header header;
    if (!file.Read(0, sizeof header, &header) || header.e_shoff == 0 || header.e_shnum > LargestSectionHeaderCount ||
        header.e_shentsize < sizeof(SectionHeader))
        return symbols;
    const auto section = [&](uint64_t index, SectionHeader& into) {
        return index < header.e_shnum && file.Read(header.e_shoff + index * header.e_shentsize, sizeof into, &into);
    };
    std::set<std::string> seen;
    for (uint64_t index = 0; index < header.e_shnum; ++index) {
        SectionHeader table, names;
        if (!section(index, table) || table.sh_type != SHT_DYNSYM || table.sh_entsize < sizeof(Symbol) ||
            !section(table.sh_link, names))
            continue;
        const uint64_t count = table.sh_size / table.sh_entsize;
        if (count > LargestSymbolCount || !file.Holds(names.sh_offset, names.sh_size))
            continue;
        std::vector<char> text(static_cast<std::size_t>(names.sh_size) + 1, 0);
        if (!file.Read(names.sh_offset, names.sh_size, text.data()))
            continue;
        for (uint64_t entry = 1; entry < count; ++entry) {
            Symbol symbol;
            if (!file.Read(table.sh_offset + entry * table.sh_entsize, sizeof symbol, &symbol))
                break;
            const unsigned bind = ELF32_ST_BIND(symbol.st_info);
            const unsigned type = ELF32_ST_TYPE(symbol.st_info);
            const unsigned visibility = ELF32_ST_VISIBILITY(symbol.st_other);
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name >= names.sh_size ||
                (bind != STB_GLOBAL && bind != STB_WEAK && bind != STB_GNU_UNIQUE) ||
                (visibility != STV_DEFAULT && visibility != STV_PROTECTED))
                continue;
            std::string name(text.data() + symbol.st_name);
            if (name.empty() || !seen.insert(name).second)
                continue;
            symbols.push_back({std::move(name), type == STT_FUNC || type == STT_GNU_IFUNC});
        }
    }
    return symbols;
}

// A library's start-up code runs inside the process that loads it, and a
// library that ends the process there (exit, even exit(0), abort, a fault)
// or never returns could never be refused afterwards. So it is loaded once in
// a child process first; only when the child loads it and comes back is it
// loaded here. A child whose loader refused the library comes back too: the
// load here then words the refusal.
void ProbeInChildProcess(const std::string& path)
{
    const double limit = ChildTimeLimit(0);
    ChildOutcome probe;
    try {
        probe = RunInChildProcess([&] { ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }, limit);
    } catch (const EOSError&) {
        return;  // no probe possible: the load here is still checked by the loader
    }
    switch (probe.End) {
    case ChildEnd::Finished: return;
    case ChildEnd::TimedOut: Refuse(path, "its start-up code " + DescribeChildEnd(probe, limit));
    case ChildEnd::Exited:
        Refuse(path, "its start-up code ended the process that loaded it (exit code " + std::to_string(probe.Code) + ")");
    case ChildEnd::Signalled:
        Refuse(path, "its start-up code ended the process that loaded it (" + SignalText(probe.Code) + ")");
    }
}

}  // namespace

std::string CannotLoadText(const std::string& path)
{
    return "Cannot load \"" + path + "\": ";
}

SharedLibrary::SharedLibrary(std::string path, void* handle, std::vector<ExportedSymbol> symbols)
    : OpenedPath(std::move(path)), Handle(handle), Symbols(std::move(symbols))
{
}

SharedLibrary SharedLibrary::Open(const std::string& given)
{
    const std::string path = given.find('/') == std::string::npos ? "./" + given : given;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        Refuse(path, errno == ENOENT ? "no such file" : std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        Refuse(path, "not a shared library (not a file)");

    BoundedFile file(path);
    CheckHeader(path, file);
    std::vector<ExportedSymbol> symbols = OwnClass == ELFCLASS64
                                              ? ReadExports<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym>(file)
                                              : ReadExports<Elf32_Ehdr, Elf32_Shdr, Elf32_Sym>(file);

    ProbeInChildProcess(path);
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        Refuse(path, error ? error : "the loader refused it");
    }
    return SharedLibrary(path, handle, std::move(symbols));
}

void* SharedLibrary::Address(const std::string& symbol) const
{
    ::dlerror();
    return ::dlsym(Handle, symbol.c_str());
}
