// Adding a block to a results file wherever it lies: behind links, in a
// folder that may not be written, while another run holds the file.
#include "platform/TextFiles.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string OldBlock = "[12/01/26 09:15:02] Running\r\nStrLCompRTL_a\tC\t1\t2\t3\t6\r\n\r\n";
const std::string NewBlock = "[12/22/26 10:00:00] Running\r\n\r\n";

TStringList NewLines()
{
    TStringList lines;
    lines.Add("[12/22/26 10:00:00] Running");
    lines.Add("");
    return lines;
}

// A write beyond the limit fails (with EFBIG) instead of ending the process.
void LimitFileSize(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

class ResultsFileUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/strlcomp-update-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
    }
    void TearDown() override
    {
        fs::permissions(Folder, fs::perms::owner_all);
        fs::remove_all(Folder);
    }
    std::vector<std::string> Entries(const fs::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path Folder;
};

TEST_F(ResultsFileUpdateTest, ALinkedFileIsUpdatedWhereItLiesAndTheLinksStay)
{
    // A chain: an absolute link to a relative link to the file in another folder.
    fs::create_directory(Folder / "shared");
    const fs::path real = Folder / "shared" / "results.txt";
    WriteWholeFile(real, OldBlock);
    fs::create_symlink("results.txt", Folder / "shared" / "alias.txt");
    fs::create_directory(Folder / "work");
    const fs::path link = Folder / "work" / "results.txt";
    fs::create_symlink(Folder / "shared" / "alias.txt", link);

    AppendLinesToFile(link, NewLines());

    EXPECT_EQ(ReadWholeFile(real), OldBlock + NewBlock);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(Folder / "shared" / "alias.txt"));
    EXPECT_EQ(Entries(Folder / "shared"), (std::vector<std::string>{"alias.txt", "results.txt"}));
    EXPECT_EQ(Entries(Folder / "work"), std::vector<std::string>{"results.txt"});
}

TEST_F(ResultsFileUpdateTest, ALinkToAFileStillToBeMadeMakesItAndALoopIsRefused)
{
    fs::create_symlink("made-later.txt", Folder / "results.txt");
    AppendLinesToFile(Folder / "results.txt", NewLines());
    EXPECT_EQ(ReadWholeFile(Folder / "made-later.txt"), NewBlock);
    EXPECT_TRUE(fs::is_symlink(Folder / "results.txt"));

    fs::create_symlink("loop-b.txt", Folder / "loop-a.txt");
    fs::create_symlink("loop-a.txt", Folder / "loop-b.txt");
    const std::string loop = Folder / "loop-a.txt";
    try {
        AppendLinesToFile(loop, NewLines());
        FAIL() << "a loop of links was written";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Message(), "Cannot open file \"" + loop + "\". Too many levels of symbolic links");
    }
}

// As an ordinary user the folder refuses the file beside the old one (a
// folder that may not be written) or refuses its rename over a file of
// another owner (a sticky folder); the block then goes in place.
TEST_F(ResultsFileUpdateTest, AWritableFileInAFolderThatRefusesItsReplacementGetsTheBlockInPlace)
{
    const struct {
        const char* Name;
        fs::perms FolderMode;
    } cases[] = {{"read-only folder", fs::perms(0555)}, {"sticky folder", fs::perms(01777)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path folder = Folder / c.Name;
        fs::create_directory(folder);
        const fs::path file = folder / "results.txt";
        // The old content ends without a line end: it gets one first.
        WriteWholeFile(file, OldBlock + "edited by hand");
        fs::permissions(file, fs::perms(0666));
        fs::permissions(folder, c.FolderMode);
        fs::permissions(Folder, fs::perms(0755));
        EXPECT_EXIT(
            {
                if (::geteuid() == 0 && !BecomeOrdinaryUser())
                    std::_Exit(3);
                AppendLinesToFile(file, NewLines());
                std::_Exit(0);
            },
            testing::ExitedWithCode(0), "the folder of \".*results.txt\" does not let the file be replaced; "
                                        "the new lines were appended to it in place");
        EXPECT_EQ(ReadWholeFile(file), OldBlock + "edited by hand\r\n" + NewBlock);
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"results.txt"});
    }
}

TEST_F(ResultsFileUpdateTest, AnInPlaceWriteThatFailsHalfWayIsTakenBack)
{
    const fs::path file = Folder / "results.txt";
    WriteWholeFile(file, OldBlock);
    fs::permissions(file, fs::perms(0666));
    fs::permissions(Folder, fs::perms(0555));
    TStringList many;
    for (int i = 0; i < 1000; ++i)
        many.Add("StrLComp_XQZ_PAS_1_a\t4\t1000\t2000\t3000\t6000");
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && !BecomeOrdinaryUser())
                std::_Exit(3);
            // The file-size limit stops the write after its first 4 KiB, as
            // a full disk would.
            LimitFileSize(4096);
            try {
                AppendLinesToFile(file, many);
            } catch (const EFileError& error) {
                std::fprintf(stderr, "%s\n", error.what());
                std::_Exit(0);
            }
            std::_Exit(1);
        },
        testing::ExitedWithCode(0), "Cannot write file \".*results.txt\"\\. File too large");
    EXPECT_EQ(ReadWholeFile(file), OldBlock);
}

TEST_F(ResultsFileUpdateTest, ALockThatAnotherRunKeepsGivesAClearErrorAndChangesNothing)
{
    const fs::path file = Folder / "results.txt";
    WriteWholeFile(file, OldBlock);
    // Another run, as far as the lock can tell: its own open folder.
    const int other = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    try {
        AppendLinesToFile(file, NewLines(), std::chrono::milliseconds(2000));
        ADD_FAILURE() << "the block was written under another run's lock";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Message(), "Cannot lock file \"" + file.string() + "\". Another run kept it locked for 2 seconds");
    }
    EXPECT_EQ(ReadWholeFile(file), OldBlock);

    ::close(other);
    AppendLinesToFile(file, NewLines(), std::chrono::milliseconds(2000));
    EXPECT_EQ(ReadWholeFile(file), OldBlock + NewBlock);
    EXPECT_EQ(Entries(Folder), std::vector<std::string>{"results.txt"});
}

// What a run killed outright leaves: its temporary file, half written,
// beside the file. The next write removes those of processes that are gone
// and leaves every other file alone.
TEST_F(ResultsFileUpdateTest, TemporaryFilesOfRunsThatAreGoneAreRemovedByTheNextWrite)
{
    const fs::path file = Folder / "results.txt";
    WriteWholeFile(file, OldBlock);
    const pid_t killed = ::fork();
    if (killed == 0) {
        WriteWholeFile(Folder / ("results.txt." + std::to_string(::getpid()) + "-0.tmp"), "half a bl");
        WriteWholeFile(Folder / ("results.txt." + std::to_string(::getpid()) + "-1.tmp"), "");
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string gone = std::to_string(killed);
    // Another file's, a live process's (this one's parent), and names of
    // another shape.
    const std::vector<std::string> kept = {"other.txt." + gone + "-0.tmp",
                                           "results.txt." + std::to_string(::getppid()) + "-0.tmp",
                                           "results.txt.bak.tmp", "results.txt." + gone + "-x.tmp"};
    for (const std::string& name : kept)
        WriteWholeFile(Folder / name, "");

    AppendLinesToFile(file, NewLines());

    std::vector<std::string> expected = kept;
    expected.push_back("results.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(Folder), expected);
    EXPECT_EQ(ReadWholeFile(file), OldBlock + NewBlock);
}

// The temporary name must fit where the file's own name just fits.
TEST_F(ResultsFileUpdateTest, AFileWithTheLongestNameIsWrittenAndNothingStaysBeside)
{
    for (std::size_t length : {250u, 255u}) {
        SCOPED_TRACE(length);
        const fs::path file = Folder / std::string(length, 'n');
        SaveLinesToFile(file, NewLines());
        AppendLinesToFile(file, NewLines());
        EXPECT_EQ(ReadWholeFile(file), NewBlock + NewBlock);
        EXPECT_EQ(Entries(Folder), std::vector<std::string>{file.filename()});
        fs::remove(file);
    }
}

// A run as root keeps the user's file the user's: same owner, group and
// permissions, whichever way the file is written.
TEST_F(ResultsFileUpdateTest, ARunAsRootKeepsTheOwnerGroupAndModeOfTheFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another owner";
    const fs::path file = Folder / "results.txt";
    WriteWholeFile(file, OldBlock);
    ASSERT_EQ(::chown(file.c_str(), NobodyId, NobodyId), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    for (const bool append : {true, false}) {
        SCOPED_TRACE(append);
        if (append)
            AppendLinesToFile(file, NewLines());
        else
            SaveLinesToFile(file, NewLines());
        struct stat status {};
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, NobodyId);
        EXPECT_EQ(status.st_gid, NobodyId);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
    }
    EXPECT_EQ(ReadWholeFile(file), NewBlock);
}

// Where a new file would not be the same file - other names that would
// keep the old content, an owner that an ordinary user cannot give it -
// the block goes in place, and standard error says why.
TEST_F(ResultsFileUpdateTest, AFileWithOtherNamesOrAnOwnerANewFileCannotHaveGetsTheBlockInPlace)
{
    const fs::path file = Folder / "results.txt";
    const fs::path other = Folder / "other-name.txt";
    WriteWholeFile(file, OldBlock);
    fs::create_hard_link(file, other);
    EXPECT_EXIT(
        {
            AppendLinesToFile(file, NewLines());
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "\".*results.txt\" has other names \\(hard links\\), which a new file would "
                                    "leave with the old content; the new lines were appended to it in place");
    EXPECT_EQ(ReadWholeFile(other), OldBlock + NewBlock);
    fs::remove(other);

    if (::geteuid() != 0)
        GTEST_SKIP() << "the owner case needs a file of another owner, which only root can make";
    fs::permissions(Folder, fs::perms(0777));
    fs::permissions(file, fs::perms(0666));
    EXPECT_EXIT(
        {
            if (!BecomeOrdinaryUser())
                std::_Exit(3);
            AppendLinesToFile(file, NewLines());
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "a new \".*results.txt\" could not keep the owner and group of the old one; "
                                    "the new lines were appended to it in place");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 0u);
    EXPECT_EQ(ReadWholeFile(file), OldBlock + NewBlock + NewBlock);
    EXPECT_EQ(Entries(Folder), std::vector<std::string>{"results.txt"});
}

// A disk with room for the block but not for a whole new copy of the file.
TEST_F(ResultsFileUpdateTest, ADiskWithoutRoomForACopyGetsTheBlockInPlace)
{
    const fs::path disk = Folder / "small-disk";
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "a small disk needs a tmpfs of our own, which this user may not mount";
    const fs::path file = disk / "results.txt";
    const std::string old = OldBlock + std::string(40 * 1024 - OldBlock.size(), 'x');
    WriteWholeFile(file, old);
    WriteWholeFile(disk / "filler", std::string(12 * 1024, 'f'));
    TStringList block;
    for (int i = 0; i < 8; ++i)
        block.Add("StrLComp_XQZ_PAS_1_a\t4\t1000\t2000\t3000\t6000");
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(AppendLinesToFile(file, block));
    const std::string notice = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadWholeFile(file), old + "\r\n" + block.Text());
    EXPECT_NE(notice.find("the disk has no room beside"), std::string::npos) << notice;
    EXPECT_EQ(Entries(disk), (std::vector<std::string>{"filler", "results.txt"}));
    ::umount(disk.c_str());
}

}  // namespace
