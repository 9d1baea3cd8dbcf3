/*
 * Runs ParseSystemCache over a table of cache listings and compares each accepted one field by
 * field. A bad type, level or size refuses the listing, while a missing or malformed sharing list
 * only makes the count 0.
 */
#include "sysinfo/SystemCaches.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemCaches, EachListingGivesItsSizeAndHowManyShareIt)
{
    const struct {
        CacheTexts Texts;
        bool Read;
        uint64_t Size;
        // Ranges include both ends: "0-3,8,10-11" gives 4 + 1 + 2 = 7.
        int NumSharing;
    } cases[] = {
        {{"Data", "1", "48K", "0"}, true, 48 * 1024, 1},
        {{"Unified", "3", "32768K", "0-14"}, true, 32 * 1024 * 1024, 15},
        {{"Unified", "2", "2M", "0-3,8,10-11"}, true, 2 * 1024 * 1024, 7},
        {{"Instruction", "1", "32K", ""}, true, 32 * 1024, 0},   // who shares it is not said
        {{"Unified", "2", "1M", "3-1"}, true, 1024 * 1024, 0},   // nor here, in a list that makes no sense
        {{"Unified", "2", "1M", "0-3;8"}, true, 1024 * 1024, 0},
        {{"Trace", "1", "12K", "0"}, false, 0, 0},
        {{"Data", "", "32K", "0"}, false, 0, 0},
        {{"Data", "1", "32G", "0"}, false, 0, 0},
        {{"Data", "1", "0K", "0"}, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Texts.Type + " " + c.Texts.Size + " " + c.Texts.SharedCpuList);
        SystemCache cache;
        ASSERT_EQ(ParseSystemCache(c.Texts, cache), c.Read);
        // A refused listing promises nothing about the cache's fields, so they are not compared.
        if (!c.Read)
            continue;
        EXPECT_EQ(cache.Type, c.Texts.Type);
        EXPECT_EQ(cache.SizeBytes, c.Size);
        EXPECT_EQ(cache.NumSharing, c.NumSharing);
    }
}

}  // namespace
