#include "platform/FileDigest.h"
#include "platform/TextFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdlib.h>
#include <unistd.h>
#include <string>

namespace {

TEST(FileDigest, KnownDigestsAcrossBlockEnds)
{
    const struct {
        std::string Bytes;
        const char* Digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the first block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sha256Hex(c.Bytes), c.Digest) << c.Bytes.size() << " bytes";
}

TEST(FileDigest, AFileIsDigestedWholeAndAMissingOneIsAFileError)
{
    char name[] = "/tmp/strlcomp-digest-XXXXXX";
    const int descriptor = ::mkstemp(name);
    ASSERT_GE(descriptor, 0);
    const std::string content(200000, 'x');
    ASSERT_EQ(::write(descriptor, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    ::close(descriptor);
    EXPECT_EQ(FileSha256Hex(name), Sha256Hex(content));
    std::remove(name);
    EXPECT_THROW(FileSha256Hex(name), EFileError);
}

}  // namespace
