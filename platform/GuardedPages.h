#pragma once

#include <cstddef>

// Readable and writable memory between two pages that cannot be touched:
// bytes placed at the end of the usable part end just before the trailing
// inaccessible page, so any read past them faults, and bytes placed at its
// start follow the leading one, so any read before them faults. Used to
// show which bytes a string routine reads.
class GuardedPages {
public:
    // At least usableBytes of usable memory, rounded up to whole pages.
    explicit GuardedPages(std::size_t usableBytes);
    ~GuardedPages();

    GuardedPages(const GuardedPages&) = delete;
    GuardedPages& operator=(const GuardedPages&) = delete;

    // Copies count bytes so that the last of them is the last usable byte,
    // and returns where the first one landed.
    char* PlaceAtEnd(const void* bytes, std::size_t count);

    // The first usable byte, at the start of a page.
    char* Start() const { return Base; }

    // The first byte of the trailing inaccessible page.
    char* Inaccessible() const { return Base + Size; }

    std::size_t UsableSize() const { return Size; }

private:
    std::size_t Size;
    char* Base;
};
