#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The processor caches as the kernel lists them for the first processor,
// with how many processors share each: what tools that read benchmark
// files expect beside the results, and more than the processor's own
// identification tells (a shared L3, say).
struct SystemCache {
    std::string Type;  // "Data", "Instruction" or "Unified"
    int Level = 0;
    uint64_t SizeBytes = 0;
    int NumSharing = 0;  // 0 when the kernel does not say
};

// Reads /sys/devices/system/cpu/cpu0/cache; empty where the system hides it.
std::vector<SystemCache> SystemCaches();

// The caches of one listing: the texts of an index folder's "type",
// "level", "size" ("32K", "8192K", "1M") and "shared_cpu_list" ("0-3,8").
// Nothing when the type, level or size is missing or unreadable.
struct CacheTexts {
    std::string Type;
    std::string Level;
    std::string Size;
    std::string SharedCpuList;
};
bool ParseSystemCache(const CacheTexts& texts, SystemCache& cache);
