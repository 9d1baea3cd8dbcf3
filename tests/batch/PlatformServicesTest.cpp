// The platform services that batch runs and unattended runs stand on.
#include "app/ProgramOptions.h"
#include "platform/CmdLineSwitch.h"
#include "platform/ExecutableName.h"
#include "platform/ExecutablePath.h"
#include "platform/LocaleDateTime.h"
#include "platform/TextFiles.h"
#include "platform/ThreadPriority.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A switch is exactly two characters, a dash or slash and the letter in either case. Anything
// longer, such as "/Bench", "--B" or "/B:", is no switch, and neither is a lone slash or an empty
// parameter.
TEST(CmdLineSwitchTest, AParameterNamesASwitchOnlyAsDashOrSlashAndTheLetter)
{
    const struct {
        const char* Parameter;
        bool NamesB;
    } cases[] = {{"/B", true},  {"/b", true},     {"-B", true},  {"-b", true}, {"B", false},
                 {"/Bench", false}, {"--B", false}, {"/B:", false}, {"/", false}, {"", false},
                 {"\\B", false}, {" /B", false},   {"/V", false}};
    for (const auto& c : cases)
        EXPECT_EQ(NamesCmdLineSwitch(c.Parameter, 'B'), c.NamesB) << '"' << c.Parameter << '"';
}

TEST(CmdLineSwitchTest, EverySwitchIsLookedForAmongAllParameters)
{
    // A plain file name in front does not end the search, lower case counts, and giving /C twice
    // does no harm.
    const ProgramOptions options = ReadProgramOptions({"results.txt", "-v", "/c", "/C"}, true);
    EXPECT_TRUE(options.Clean);
    EXPECT_TRUE(options.Validate);
    EXPECT_FALSE(options.Benchmark);
    EXPECT_FALSE(ReadProgramOptions({}, true).Clean);
}

// Gives each test an empty folder of its own, so that FolderEntries shows exactly what the test
// and the code under it left behind.
class TextFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/strlcomp-files-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
    }
    void TearDown() override { fs::remove_all(Folder); }

    static TStringList Lines(std::initializer_list<const char*> texts)
    {
        TStringList lines;
        for (const char* text : texts)
            lines.Add(text);
        return lines;
    }
    // Only the named file: no temporary is ever left behind.
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder))
            names.push_back(entry.path().filename());
        return names;
    }
    fs::path Folder;
};

TEST_F(TextFilesTest, SavedLinesEndInCrLfAndLoadBackTheSame)
{
    const fs::path file = Folder / "results.txt";
    // The empty lines, the last one above all, must survive the round trip. The \xE9 bytes are not
    // valid UTF-8 here, which shows that text is written byte for byte without conversion.
    const TStringList lines = Lines({"[12/22/26 00:48:04] Running", "StrLCompRTL_a\tC\t1\t2\t3\t6", "", "\xE9t\xE9", ""});
    SaveLinesToFile(file, lines);
    EXPECT_EQ(ReadWholeFile(file), "[12/22/26 00:48:04] Running\r\nStrLCompRTL_a\tC\t1\t2\t3\t6\r\n\r\n\xE9t\xE9\r\n\r\n");

    // Loading must replace what the list held before and not add to it.
    TStringList loaded = Lines({"left over"});
    LoadLinesFromFile(file, loaded);
    EXPECT_EQ(loaded.Items(), lines.Items());
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"results.txt"});
}

// CR, LF and CR LF each end one line, even mixed in one file. An end at the very end of the file
// opens no further line, so "a\nb\n" gives two lines, "\r\n" gives one empty line and an empty
// file gives none.
TEST_F(TextFilesTest, LoadingAcceptsEveryLineEndAndAMissingLastOne)
{
    const struct {
        const char* Content;
        std::vector<std::string> Lines;
    } cases[] = {{"", {}},
                 {"a", {"a"}},
                 {"a\nb\n", {"a", "b"}},
                 {"a\rb", {"a", "b"}},
                 {"a\r\n\r\nb\n\nc", {"a", "", "b", "", "c"}},
                 {"\r\n", {""}}};
    for (const auto& c : cases) {
        WriteWholeFile(Folder / "in.txt", c.Content);
        TStringList loaded;
        LoadLinesFromFile(Folder / "in.txt", loaded);
        EXPECT_EQ(loaded.Items(), c.Lines) << testing::PrintToString(std::string(c.Content));
    }
}

// The lines must still be there after the failure, so the list may not be cleared before the file
// has been opened.
TEST_F(TextFilesTest, AFileThatCannotBeReadGivesTheFileErrorAndKeepsTheLines)
{
    TStringList lines = Lines({"kept"});
    const std::string missing = Folder / "missing.txt";
    try {
        LoadLinesFromFile(missing, lines);
        FAIL() << "a missing file was read";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Message(), "Cannot open file \"" + missing + "\". No such file or directory");
    }
    EXPECT_EQ(lines.Items(), std::vector<std::string>{"kept"});
}

TEST_F(TextFilesTest, ReplacingAFileKeepsItsPermissions)
{
    const fs::path file = Folder / "results.txt";
    WriteWholeFile(file, "old\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    SaveLinesToFile(file, Lines({"new"}));
    EXPECT_EQ(ReadWholeFile(file), "new\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask drops the bits for the file's type and leaves the permissions to compare.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(TextFilesTest, AWriteThatFailsHalfWayLeavesTheOldFileWhole)
{
    const fs::path file = Folder / "results.txt";
    const std::string old = "block one\r\n\r\n";
    WriteWholeFile(file, old);
    TStringList many;
    // Each line takes 44 bytes with its line end, so the whole is 44000 bytes, far above the limit
    // of 4096 set below.
    for (int i = 0; i < 1000; ++i)
        many.Add("StrLComp_XQZ_PAS_1_a\t4\t1000\t2000\t3000\t6000");

    // The file-size limit makes the write fail after its first 4 KiB, as a
    // full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, since an ordinary process
    // could not raise it again afterwards.
    const rlimit small{4096, saved.rlim_max};
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead, and that error must come out as an EFileError.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The message is kept and compared only after the old limit is back, so that the limit covers
    // the saving alone.
    std::string message;
    try {
        SaveLinesToFile(file, many);
    } catch (const EFileError& error) {
        message = error.Message();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(message, "Cannot write file \"" + file.string() + "\". File too large");
    // The old content must be intact and no half-written file may lie beside it.
    EXPECT_EQ(ReadWholeFile(file), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"results.txt"});
}

TEST_F(TextFilesTest, APlaceThatCannotBeWrittenGivesTheFileErrorAndChangesNothing)
{
    fs::create_directory(Folder / "folder.txt");
    // The two ways to be refused are a parent folder that does not exist and a target that is
    // itself a folder. Each must give the system's own reason behind the file's name.
    const struct {
        fs::path Target;
        const char* Reason;
    } cases[] = {{Folder / "no such folder" / "results.txt", "No such file or directory"},
                 {Folder / "folder.txt", "Is a directory"}};
    for (const auto& c : cases) {
        try {
            SaveLinesToFile(c.Target, Lines({"x"}));
            ADD_FAILURE() << c.Target << " was written";
        } catch (const EFileError& error) {
            EXPECT_EQ(error.Message(), "Cannot create file \"" + c.Target.string() + "\". " + c.Reason);
        }
    }
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"folder.txt"});
    // The folder named as target must stay empty too, in case something was written into it and
    // left there.
    EXPECT_TRUE(fs::is_empty(Folder / "folder.txt"));
}

TEST_F(TextFilesTest, AReadOnlyFileIsRefusedEvenInAWritableFolder)
{
    const fs::path file = Folder / "results.txt";
    WriteWholeFile(file, "old\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // mkdtemp makes a folder that only its owner may enter. Opening it to everyone leaves the
    // file's own mode as the one reason for a refusal; replacing a file by renaming another over
    // it would need no right to the file itself.
    ASSERT_EQ(::chmod(Folder.c_str(), 0777), 0);
    EXPECT_EXIT(
        {
            if (!BecomeOrdinaryUser())
                std::_Exit(3);
            try {
                SaveLinesToFile(file, Lines({"new"}));
            } catch (const EFileError& error) {
                std::fprintf(stderr, "%s\n", error.what());
                // Exit code 0 means refused as expected, 1 that the file was saved and 3 that the
                // change of user failed. The message goes to stderr because EXPECT_EXIT matches
                // its pattern there.
                std::_Exit(0);
            }
            std::_Exit(1);
        },
        testing::ExitedWithCode(0), "Cannot create file \".*results.txt\"\\. Permission denied");
    EXPECT_EQ(ReadWholeFile(file), "old\r\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"results.txt"});
}

TEST(FileExistenceTest, OnlyRegularFilesExistAndDeletingOneRemovesIt)
{
    char name[] = "/tmp/strlcomp-exists-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const fs::path folder = name;
    const fs::path file = folder / "a.txt";
    std::ofstream(file) << "x";
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(folder));
    EXPECT_TRUE(DeleteFile(file));
    EXPECT_FALSE(FileExists(file));
    // Deleting a file that is already gone reports false and does not throw.
    EXPECT_FALSE(DeleteFile(file));
    fs::remove_all(folder);
}

// The time zone and locale are fixed so that the texts do not depend on the machine. LC_ALL has to
// go because it would override LC_TIME. These settings stay in force for later tests in the same
// process.
TEST(LocaleDateTimeTest, TheCLocaleWritesMonthDayYearAndTwentyFourHours)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    ::setenv("LC_TIME", "C", 1);
    ::unsetenv("LC_ALL");
    const std::time_t moment = 1700000000;  // 14 November 2023, 22:13:20 UTC
    EXPECT_EQ(ShortDateText(moment), "11/14/23");
    EXPECT_EQ(LongTimeText(moment), "22:13:20");
}

TEST(ExecutablePathTest, NamesTheRunningProgram)
{
    // The name is that of the test program itself, so renaming the program in the build means
    // changing it here too.
    EXPECT_EQ(ExecutableFileName(), "test_batch");
    EXPECT_EQ(ExecutableFolder() + "/" + ExecutableFileName(), ExecutablePath());
    EXPECT_TRUE(fs::is_regular_file(ExecutablePath()));
}

// On Linux each thread has its own nice value, and passing the thread's id instead of the
// process's reads the calling thread's.
int ThreadNiceValue()
{
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
}

TEST(ThreadPriorityTest, RaisesTheCallingThreadOneStepOnceWhereAllowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only a privileged user may raise a priority on this system";
    // A thread of its own starts at the priority it inherits, raised or not.
    std::thread([] {
        const int normal = ThreadNiceValue();
        RaiseThreadPriorityAboveNormal();
        // A lower nice value is a higher priority, so one step up is minus one. The second call
        // must find the thread already raised and leave it there, not go on to minus two.
        EXPECT_EQ(ThreadNiceValue(), normal - 1);
        RaiseThreadPriorityAboveNormal();
        EXPECT_EQ(ThreadNiceValue(), normal - 1);
    }).join();
}

TEST(ThreadPriorityTest, WhereRefusedItGoesOnAtNormalPriorityAndSaysSoOnce)
{
    // A fresh process, so that no earlier test has raised this thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern allows exactly one line on stderr, from its first character to its line end, so
    // a second message from the second call would fail it. Exit code 3 marks a failed change of
    // user and 1 a priority that moved.
    EXPECT_EXIT(
        {
            if (!BecomeOrdinaryUser())
                std::_Exit(3);
            const int normal = ThreadNiceValue();
            RaiseThreadPriorityAboveNormal();
            RaiseThreadPriorityAboveNormal();
            std::_Exit(ThreadNiceValue() == normal ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^[^\n]*raise the thread priority[^\n]*normal priority[^\n]*\n$");
}

}  // namespace
