#pragma once

#include <cstdint>
#include <fstream>
#include <string>

// A file read only within its length: every read names its offset and size,
// and one that would reach past the end fails instead of reading short.
// Formats whose headers give offsets (ELF) are read through it, so a
// damaged file never leads a reader outside it.
class BoundedFile {
public:
    explicit BoundedFile(const std::string& path);

    bool Read(uint64_t offset, uint64_t size, void* into);
    // True when the file has all those bytes: asked before a buffer of a
    // size that the file itself gives is allocated, so that a damaged
    // header never makes a reader allocate more than the file holds.
    bool Holds(uint64_t offset, uint64_t size) const;

private:
    std::ifstream Stream;
    uint64_t FileLength = 0;
};
