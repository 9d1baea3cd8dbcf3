/*
 * Describes a code address through the loader's tables, as an offset into its file and, where
 * known, its symbol.
 */
#include "platform/CodeAddress.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>

namespace {

std::string Offset(const char* base, std::uintptr_t address, std::uintptr_t start)
{
    char text[32];
    // Address 0x401A2B with start 0x400000 gives "+0x1A2B".
    std::snprintf(text, sizeof text, "+0x%" PRIXPTR, address - start);
    return base + std::string(text);
}

}  // namespace

std::string DescribeCodeAddress(std::uintptr_t address)
{
    Dl_info info{};
    // Without a file name and base there is nothing to measure from, so the bare address is
    // returned.
    if (address == 0 || dladdr(reinterpret_cast<void*>(address), &info) == 0 || !info.dli_fname ||
        !info.dli_fbase) {
        char text[32];
        std::snprintf(text, sizeof text, "0x%" PRIXPTR, address);
        return text;
    }
    const char* slash = std::strrchr(info.dli_fname, '/');
    const char* file = slash ? slash + 1 : info.dli_fname;
    // An empty file name is replaced by "the program".
    std::string text = Offset(*file ? file : "the program", address, reinterpret_cast<std::uintptr_t>(info.dli_fbase));
    if (info.dli_sname && info.dli_saddr)
        text += " (" + Offset(info.dli_sname, address, reinterpret_cast<std::uintptr_t>(info.dli_saddr)) + ")";
    return text;
}
