#pragma once

#include "candidates/CandidateTable.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gnu/libc-version.h>
#include <stdlib.h>
#include <string>

// The C library this test program runs with, as the loader found it.
inline std::string CLibraryPath()
{
    Dl_info info{};
    EXPECT_NE(::dladdr(reinterpret_cast<void*>(&gnu_get_libc_version), &info), 0);
    return info.dli_fname ? info.dli_fname : "";
}

// A fresh current folder for the test, and every candidate it loads gone
// from the list at its end.
class LoadingFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/strlcomp-loading-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
        Previous = std::filesystem::current_path();
        std::filesystem::current_path(Folder);
    }
    void TearDown() override
    {
        std::filesystem::current_path(Previous);
        std::filesystem::remove_all(Folder);
    }

    // A file of the given bytes in the test's folder; its path.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(Folder / name, std::ios::binary) << bytes;
        return (Folder / name).string();
    }

    std::filesystem::path Folder;
    std::filesystem::path Previous;
    ScopedLoadedCandidates Restore;
};
