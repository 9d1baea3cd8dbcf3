/*
 * Reserves one block of pages and opens all but the first and last, so that an access just outside
 * the usable part faults.
 */
#include "platform/GuardedPages.h"

#include "platform/Exceptions.h"

#include <cerrno>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace {

std::size_t PageSize()
{
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t RoundUpToPages(std::size_t bytes)
{
    const std::size_t page = PageSize();
    // With 4096-byte pages, 5000 bytes become 9095 / 4096 * 4096 = 8192.
    return (bytes + page - 1) / page * page;
}

} // namespace

GuardedPages::GuardedPages(std::size_t usableBytes) : Size(RoundUpToPages(usableBytes))
{
    const std::size_t page = PageSize();
    void* mapping = mmap(nullptr, Size + 2 * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw EOSError::FromErrorCode(errno);
    Base = static_cast<char*>(mapping) + page;
    if (mprotect(Base, Size, PROT_READ | PROT_WRITE) != 0) {
        // The destructor does not run when a constructor throws, so the mapping is released here,
        // with errno saved first because munmap may change it.
        const int error = errno;
        munmap(mapping, Size + 2 * page);
        throw EOSError::FromErrorCode(error);
    }
}

GuardedPages::~GuardedPages()
{
    // Base lies one page into the mapping, so the step back recovers its true start.
    munmap(Base - PageSize(), Size + 2 * PageSize());
}

char* GuardedPages::PlaceAtEnd(const void* bytes, std::size_t count)
{
    if (count > Size)
        throw Exception("Too many bytes for the guarded pages");
    char* const start = Inaccessible() - count;
    std::memcpy(start, bytes, count);
    return start;
}
