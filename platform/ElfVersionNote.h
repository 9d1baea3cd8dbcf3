#pragma once

#include <cstdint>
#include <string>

// The fixed version numbers that the build stamps into an executable, kept
// in an ELF note: owner "StrLComp", type 1, and four little-endian 32-bit
// words, as a version resource holds them: file version most and least
// significant word, then product version most and least significant word.
// Each word holds two 16-bit numbers, the first one in its upper half.
inline constexpr const char* VersionNoteOwner = "StrLComp";
inline constexpr uint32_t VersionNoteType = 1;

struct FixedVersionInfo {
    uint32_t FileVersionMS = 0;
    uint32_t FileVersionLS = 0;
    uint32_t ProductVersionMS = 0;
    uint32_t ProductVersionLS = 0;
};

enum class VersionNoteResult {
    Missing,    // not readable, not an ELF file, or no version note in it
    Malformed,  // a version note whose numbers are cut short
    Found,
};

// Looks for the version note in the note sections (or, for a file without
// section headers, the note segments) of the 32- or 64-bit ELF file at
// `path`. Every offset and size the file gives is checked against its
// length, so a truncated or damaged file yields Missing, never a read
// outside it.
VersionNoteResult ReadElfVersionNote(const std::string& path, FixedVersionInfo& info);
