/*
 * Measures the file once on opening and checks each read against that length.
 */
#include "platform/BoundedFile.h"

BoundedFile::BoundedFile(const std::string& path) : Stream(path, std::ios::binary)
{
    if (Stream) {
        Stream.seekg(0, std::ios::end);
        const std::streamoff end = Stream.tellg();
        FileLength = end > 0 ? static_cast<uint64_t>(end) : 0;
    }
}

bool BoundedFile::Holds(uint64_t offset, uint64_t size) const
{
    // Subtracting after the first test cannot wrap, as offset + size could: length 100, offset 90,
    // size 20 compares 20 with 10.
    return Stream && offset <= FileLength && size <= FileLength - offset;
}

bool BoundedFile::Read(uint64_t offset, uint64_t size, void* into)
{
    if (!Holds(offset, size))
        return false;
    Stream.clear();
    Stream.seekg(static_cast<std::streamoff>(offset));
    Stream.read(static_cast<char*>(into), static_cast<std::streamsize>(size));
    return static_cast<uint64_t>(Stream.gcount()) == size;
}
