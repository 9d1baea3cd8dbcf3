/*
 * Searches an ELF file in narrowing steps: the identification bytes choose the 32- or 64-bit
 * structures, the header tables yield a list of note areas, and each area is loaded whole and
 * walked note by note. An area that gives no answer passes the search on to the next, while a
 * found or malformed version note ends it.
 */
#include "platform/ElfVersionNote.h"

#include "platform/BoundedFile.h"

#include <cstring>
#include <elf.h>
#include <vector>

namespace {

// Note areas larger than this are not version notes worth reading.
constexpr uint64_t LargestNoteArea = 1u << 20;
// Tables with more entries than this are damage, not structure.
constexpr uint64_t LargestHeaderCount = 65535;

struct NoteArea {
    uint64_t Offset;
    uint64_t Size;
    uint64_t Alignment;
};

// Rounds up to a multiple of alignment, which must not be zero: 21 with alignment 4 becomes 24 / 4
// * 4 = 24, and 24 stays 24.
uint64_t AlignUp(uint64_t value, uint64_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

VersionNoteResult FindInArea(BoundedFile& file, const NoteArea& area, FixedVersionInfo& info)
{
    // The size is tested before the buffer is allocated, so a damaged size cannot demand a huge
    // one.
    if (area.Size > LargestNoteArea || !file.Holds(area.Offset, area.Size))
        return VersionNoteResult::Missing;
    std::vector<unsigned char> bytes(static_cast<size_t>(area.Size));
    if (!file.Read(area.Offset, area.Size, bytes.data()))
        return VersionNoteResult::Missing;

    // Notes are padded to four bytes, or to eight in an area aligned so.
    const uint64_t alignment = area.Alignment == 8 ? 8 : 4;
    // A note's name size counts the terminating zero, so the eight letters of the owner make 9.
    const size_t ownerLength = std::strlen(VersionNoteOwner) + 1;
    uint64_t position = 0;
    // A note opens with three 32-bit words: name size, descriptor size and type. The subtraction
    // cannot wrap, because position never exceeds the buffer size here.
    while (bytes.size() - position >= 12) {
        uint32_t header[3];
        std::memcpy(header, bytes.data() + position, sizeof header);
        const uint64_t nameSize = header[0];
        const uint64_t descriptorSize = header[1];
        const uint64_t nameOffset = position + 12;
        // For a note at 0 with a 9-byte name, 12 + 9 = 21 rounds up to 24, and 16 descriptor bytes
        // then end at 40.
        const uint64_t descriptorOffset = AlignUp(nameOffset + nameSize, alignment);
        // Passing this test also proves that the name lies inside the buffer, which the memcmp
        // below relies on.
        if (descriptorOffset > bytes.size() || descriptorSize > bytes.size() - descriptorOffset)
            return VersionNoteResult::Missing;
        if (header[2] == VersionNoteType && nameSize == ownerLength &&
            std::memcmp(bytes.data() + nameOffset, VersionNoteOwner, ownerLength) == 0) {
            if (descriptorSize < sizeof(uint32_t) * 4)
                return VersionNoteResult::Malformed;
            uint32_t words[4];
            std::memcpy(words, bytes.data() + descriptorOffset, sizeof words);
            info = {words[0], words[1], words[2], words[3]};
            return VersionNoteResult::Found;
        }
        position = AlignUp(descriptorOffset + descriptorSize, alignment);
        // Padding can carry position past the end, where the unsigned subtraction in the loop
        // condition would wrap to a huge number.
        if (position >= bytes.size())
            break;
    }
    return VersionNoteResult::Missing;
}

template <class Header, class SectionHeader, class ProgramHeader>
std::vector<NoteArea> NoteAreas(BoundedFile& file)
{
    std::vector<NoteArea> areas;
    Header header;
    if (!file.Read(0, sizeof header, &header))
        return areas;

    if (header.e_shoff != 0 && header.e_shnum <= LargestHeaderCount && header.e_shentsize >= sizeof(SectionHeader)) {
        for (uint64_t index = 0; index < header.e_shnum; ++index) {
            SectionHeader section;
            // The step is the entry size the file states, which may exceed the structure read. A
            // failed read ends the table but keeps the areas already collected.
            if (!file.Read(header.e_shoff + index * header.e_shentsize, sizeof section, &section))
                break;
            if (section.sh_type == SHT_NOTE)
                areas.push_back({section.sh_offset, section.sh_size, section.sh_addralign});
        }
    }
    // Segments are a fallback for when no note section was collected.
    if (!areas.empty())
        return areas;

    if (header.e_phoff != 0 && header.e_phnum <= LargestHeaderCount && header.e_phentsize >= sizeof(ProgramHeader)) {
        for (uint64_t index = 0; index < header.e_phnum; ++index) {
            ProgramHeader segment;
            if (!file.Read(header.e_phoff + index * header.e_phentsize, sizeof segment, &segment))
                break;
            if (segment.p_type == PT_NOTE)
                areas.push_back({segment.p_offset, segment.p_filesz, segment.p_align});
        }
    }
    return areas;
}

}  // namespace

VersionNoteResult ReadElfVersionNote(const std::string& path, FixedVersionInfo& info)
{
    BoundedFile file(path);
    unsigned char ident[EI_NIDENT];
    // Multi-byte fields are later copied without swapping, so a file that is not little-endian
    // counts as having no note.
    if (!file.Read(0, sizeof ident, ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0 ||
        ident[EI_DATA] != ELFDATA2LSB)
        return VersionNoteResult::Missing;

    std::vector<NoteArea> areas;
    if (ident[EI_CLASS] == ELFCLASS32)
        areas = NoteAreas<Elf32_Ehdr, Elf32_Shdr, Elf32_Phdr>(file);
    else if (ident[EI_CLASS] == ELFCLASS64)
        areas = NoteAreas<Elf64_Ehdr, Elf64_Shdr, Elf64_Phdr>(file);

    for (const NoteArea& area : areas) {
        const VersionNoteResult result = FindInArea(file, area, info);
        if (result != VersionNoteResult::Missing)
            return result;
    }
    return VersionNoteResult::Missing;
}
