#include "platform/FileCreatedOnce.h"
#include "platform/TextFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

TEST(FileCreatedOnce, TheFirstContentStaysAndTheNewFoldersAreTheUsersAlone)
{
    char name[] = "/tmp/strlcomp-once-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const fs::path file = fs::path(name) / "a" / "b" / "id";
    EXPECT_EQ(ReadOrCreateFile(file, "first\n"), "first\n");
    EXPECT_EQ(ReadOrCreateFile(file, "second\n"), "first\n");
    struct stat status {};
    ASSERT_EQ(::stat(file.parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file is left beside it";
    // A folder in the way of the file is a file error, not a crash or a quiet empty id.
    fs::create_directories(fs::path(name) / "c" / "id");
    EXPECT_THROW(ReadOrCreateFile(fs::path(name) / "c" / "id", "x"), EFileError);
    fs::remove_all(name);
}

}  // namespace
