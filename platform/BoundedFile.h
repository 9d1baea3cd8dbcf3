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

private:
    std::ifstream Stream;
    uint64_t FileLength = 0;
};
