/*
 * Turns the kernel's text files about the first processor's caches into SystemCache records.
 * SystemCaches walks the numbered folders, trims the texts and passes them to ParseSystemCache,
 * which accepts or rejects each listing as a whole. Numbers go through LeadingNumber, which hands
 * back the unread remainder so that each caller decides what may follow.
 */
#include "sysinfo/SystemCaches.h"

#include "platform/KernelCounters.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

// A trailing newline would defeat the exact comparisons with "Data" or "K". A missing file becomes
// an empty text.
std::string Trimmed(const std::optional<std::string>& text)
{
    if (!text)
        return {};
    const std::size_t end = text->find_last_not_of(" \t\r\n");
    return end == std::string::npos ? std::string() : text->substr(0, end + 1);
}

// A whole number at the front of `text`; what follows it is left in `rest`.
std::optional<uint64_t> LeadingNumber(std::string_view text, std::string_view& rest)
{
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty text, a leading blank or sign, or a number beyond 64 bits fails here and leaves
    // `rest` unchanged.
    if (error != std::errc())
        return std::nullopt;
    rest = text.substr(static_cast<std::size_t>(end - text.data()));
    return value;
}

// "0-3,8,10-11" holds 7 processors; 0 for a list that cannot be read.
int CountListedProcessors(std::string_view list)
{
    int count = 0;
    while (!list.empty()) {
        std::string_view rest;
        const std::optional<uint64_t> first = LeadingNumber(list, rest);
        if (!first)
            return 0;
        uint64_t last = *first;
        if (rest.starts_with('-')) {
            const std::optional<uint64_t> end = LeadingNumber(rest.substr(1), rest);
            if (!end || *end < *first)
                return 0;
            last = *end;
        }
        // Both ends of a range count: "0-3" adds 3 - 0 + 1 = 4, and a single number adds 1.
        count += static_cast<int>(last - *first + 1);
        if (rest.empty())
            break;
        if (!rest.starts_with(','))
            return 0;
        list = rest.substr(1);
    }
    return count;
}

}  // namespace

bool ParseSystemCache(const CacheTexts& texts, SystemCache& cache)
{
    if (texts.Type != "Data" && texts.Type != "Instruction" && texts.Type != "Unified")
        return false;
    std::string_view rest;
    const std::optional<uint64_t> level = LeadingNumber(texts.Level, rest);
    if (!level || !rest.empty() || *level == 0 || *level > 9)
        return false;
    const std::optional<uint64_t> size = LeadingNumber(texts.Size, rest);
    uint64_t unit = 1;
    if (rest == "K")
        unit = 1024;
    else if (rest == "M")
        unit = 1024 * 1024;
    else if (!rest.empty())
        return false;
    // When the size has no number, `rest` is still empty from the level and passes the unit check,
    // so the missing value is caught here.
    if (!size || *size == 0)
        return false;
    // "32K" gives 32 * 1024 = 32768 bytes. An unreadable processor list only sets the sharing
    // count to 0; `cache` is written on success alone.
    cache = {texts.Type, static_cast<int>(*level), *size * unit, CountListedProcessors(texts.SharedCpuList)};
    return true;
}

std::vector<SystemCache> SystemCaches()
{
    std::vector<SystemCache> caches;
    // The kernel numbers a processor's caches index0, index1, ... without gaps.
    for (int index = 0;; ++index) {
        const std::string folder = "/sys/devices/system/cpu/cpu0/cache/index" + std::to_string(index) + "/";
        const std::optional<std::string> type = ReadSystemFile(folder + "type");
        // Only a missing type ends the walk; a listing that fails to parse is skipped.
        if (!type)
            break;
        SystemCache cache;
        if (ParseSystemCache({Trimmed(type), Trimmed(ReadSystemFile(folder + "level")),
                              Trimmed(ReadSystemFile(folder + "size")),
                              Trimmed(ReadSystemFile(folder + "shared_cpu_list"))},
                             cache))
            caches.push_back(cache);
    }
    return caches;
}
