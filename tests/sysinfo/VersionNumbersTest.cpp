#include "platform/ExecutablePath.h"
#include "sysinfo/SystemInfoUnit.h"
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

const std::string Executable = STRLCOMP_EXECUTABLE;

// A scratch file of the test's own, removed when the test ends.
class ScratchFile {
public:
    explicit ScratchFile(const char* name)
        : Path(testing::TempDir() + "/strlcomp-" + std::to_string(getpid()) + "-" + name)
    {
    }
    ~ScratchFile() { std::remove(Path.c_str()); }
    void Write(const std::string& bytes) const { WriteWholeFile(Path, bytes); }
    // One byte changed in place: the rest stays as written.
    void Overwrite(size_t offset, char value) const
    {
        std::fstream file(Path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(offset));
        file.put(value);
    }
    const std::string Path;
};

// Where the version note's four words start in the executable's bytes.
size_t VersionWordsOffset(const std::string& image)
{
    const char header[] = "\x09\0\0\0\x10\0\0\0\x01\0\0\0StrLComp\0\0\0\0";
    const size_t at = image.find(std::string(header, sizeof header - 1));
    return at == std::string::npos ? at : at + sizeof header - 1;
}

void ExpectConsistent(const std::string& text, const VersionNumbers& numbers)
{
    if (text.empty() || text == "No version info") {
        EXPECT_EQ(numbers.Major | numbers.Minor | numbers.Release | numbers.Build, 0) << text;
        return;
    }
    EXPECT_EQ(text, std::to_string(numbers.Major) + "." + std::to_string(numbers.Minor) + "." +
                        std::to_string(numbers.Release) + "." + std::to_string(numbers.Build));
}

TEST(ReadVersionNumbers, ReadsTheVersionTheBuildStamped)
{
    for (bool product : {false, true}) {
        VersionNumbers numbers;
        EXPECT_EQ(ReadVersionNumbers(Executable, product, numbers), "0.2.0.66");
        EXPECT_EQ(numbers.Major, 0);
        EXPECT_EQ(numbers.Minor, 2);
        EXPECT_EQ(numbers.Release, 0);
        EXPECT_EQ(numbers.Build, 66);
    }
}

TEST(ReadVersionNumbers, ChoosesProductOrFileVersion)
{
    std::string image = ReadWholeFile(Executable);
    const size_t words = VersionWordsOffset(image);
    ASSERT_NE(words, std::string::npos);
    const uint32_t product[2] = {(3u << 16) | 4u, (5u << 16) | 6u};
    std::memcpy(&image[words + 8], product, sizeof product);
    ScratchFile copy("product");
    copy.Write(image);

    VersionNumbers numbers;
    EXPECT_EQ(ReadVersionNumbers(copy.Path, true, numbers), "3.4.5.6");
    EXPECT_EQ(ReadVersionNumbers(copy.Path, false, numbers), "0.2.0.66");
}

TEST(ReadVersionNumbers, FilesWithoutTheNoteHaveNoVersionInfo)
{
    ScratchFile text("text");
    text.Write("not an executable at all\n");
    ScratchFile empty("empty");
    empty.Write("");
    // This test program is an ELF file that the build does not stamp.
    for (const std::string& path : {ExecutablePath(), text.Path, empty.Path, std::string("/nonexistent/file"),
                                    std::string("/proc/self"), std::string()}) {
        VersionNumbers numbers{1, 2, 3, 4};
        EXPECT_EQ(ReadVersionNumbers(path, false, numbers), "No version info") << path;
        ExpectConsistent("", numbers);
    }
}

TEST(ReadVersionNumbers, NoteTooShortForTheNumbersGivesAnEmptyText)
{
    std::string image = ReadWholeFile(Executable);
    const size_t words = VersionWordsOffset(image);
    ASSERT_NE(words, std::string::npos);
    image[words - 12 - 8] = 8;  // descriptor size 8: half the numbers
    ScratchFile copy("short");
    copy.Write(image);
    VersionNumbers numbers{1, 2, 3, 4};
    EXPECT_EQ(ReadVersionNumbers(copy.Path, false, numbers), "");
    ExpectConsistent("", numbers);
}

TEST(ReadVersionNumbers, SurvivesTruncatedCopies)
{
    const std::string image = ReadWholeFile(Executable);
    ASSERT_GT(image.size(), 4096u);
    std::vector<size_t> lengths = {0, 1, 4, 5, 16, 51, 52, 53, 63, 64, 65, 200, 1000, 4095,
                                   image.size() - 1, image.size() - 64, image.size() / 2};
    const size_t words = VersionWordsOffset(image);
    for (size_t around : {words - 20, words - 8, words, words + 8, words + 15})
        lengths.push_back(around);
    for (size_t length = 0; length < image.size(); length += image.size() / 64 + 1)
        lengths.push_back(length);

    ScratchFile copy("truncated");
    for (size_t length : lengths) {
        copy.Write(image.substr(0, length));
        VersionNumbers numbers;
        const std::string text = ReadVersionNumbers(copy.Path, false, numbers);
        SCOPED_TRACE(length);
        if (length <= words + 12) {
            EXPECT_TRUE(text.empty() || text == "No version info") << text;
        }
        ExpectConsistent(text, numbers);
    }
}

TEST(ReadVersionNumbers, SurvivesCorruptedHeadersAndNotes)
{
    const std::string image = ReadWholeFile(Executable);
    const size_t words = VersionWordsOffset(image);
    ASSERT_NE(words, std::string::npos);
    // The ELF header, the program headers after it, the note itself and the
    // section header table at the end hold every size and offset the reader
    // follows; each byte there in turn gets extreme values.
    std::vector<size_t> offsets;
    for (size_t offset = 0; offset < 64 + 56 * 4; ++offset)
        offsets.push_back(offset);
    for (size_t offset = words - 24; offset < words + 16; ++offset)
        offsets.push_back(offset);
    for (size_t offset = image.size() - 64 * 8; offset < image.size(); offset += 3)
        offsets.push_back(offset);

    // One copy, damaged a byte at a time and mended after each reading: an
    // instrumented build's image is tens of megabytes.
    ScratchFile copy("corrupted");
    copy.Write(image);
    int changedReadings = 0;
    for (size_t offset : offsets) {
        for (unsigned char value : {0x00, 0x7F, 0xFF}) {
            copy.Overwrite(offset, static_cast<char>(value));
            VersionNumbers numbers;
            SCOPED_TRACE(testing::Message() << "byte " << offset << " = " << int(value));
            const std::string text = ReadVersionNumbers(copy.Path, false, numbers);
            ExpectConsistent(text, numbers);
            changedReadings += text != "0.2.0.66";
        }
        copy.Overwrite(offset, image[offset]);
    }
    // The damage reached the reader.
    EXPECT_GT(changedReadings, 0);
}

TEST(ProgramVersionText, IsZeroForAProgramWithoutTheNote)
{
    // The running program here is the unstamped test; the tool itself reads
    // its own stamp through the same path.
    EXPECT_EQ(ProgramVersionText(), "0.0.0");
    EXPECT_EQ(ExecutablePath().substr(ExecutablePath().rfind('/') + 1), "test_sysinfo");
}

}  // namespace
