// Where the export and load dialogs start: beside a program in a folder of
// the user's, and in the current folder for one installed where the user
// may not write; the load dialog among the installed examples.
#include "app/MainUnitDialogFolders.h"
#include "platform/ExecutableName.h"
#include "platform/FolderAccess.h"
#include "tests/support/FormFixture.h"
#include "tests/support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder tree with a bin folder that plays the program's own folder,
// and removes the tree afterwards.
class DialogStartFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folders.
        // Tests within one program reuse the name, which works because TearDown removes the tree
        // each time.
        Root = fs::temp_directory_path() / ("strlcomp-dialog-folders-" + std::to_string(::getpid()));
        Program = (Root / "bin").string();
        fs::create_directories(Program);
    }
    void TearDown() override
    {
        // Entries can only be deleted from a folder that may be written, so the owner's rights are
        // added back before the removal, whatever the test took away.
        fs::permissions(Program, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(Root);
    }
    fs::path Root;
    std::string Program;
};

TEST_F(DialogStartFoldersTest, AProgramInTheUsersOwnFolderStartsBothDialogsThere)
{
    EXPECT_EQ(ExportStartFolder(Program), Program);
    EXPECT_EQ(LoadStartFolder(Program), Program);
}

TEST_F(DialogStartFoldersTest, TheLoadDialogStartsAmongTheInstalledExamples)
{
    const fs::path examples = InstalledExamplesFolder(Program);
    // The first step from Root must be lib, so the examples lie beside bin and not below it, and
    // the folders made next stay inside the tree that TearDown removes.
    EXPECT_EQ(examples.lexically_relative(Root).begin()->string(), "lib") << examples;
    fs::create_directories(examples);
    // Only the load dialog moves once the examples exist. Without them, as in the test before, it
    // starts in the program's folder.
    EXPECT_EQ(LoadStartFolder(Program), examples.string());
    EXPECT_EQ(ExportStartFolder(Program), Program);
}

TEST_F(DialogStartFoldersTest, AProgramWhereTheUserMayNotWriteStartsThemInTheCurrentFolder)
{
    // The change of user and of current folder happens in the child that EXPECT_EXIT starts, so
    // this process keeps both. The child exits with 2 when its preparation failed, 1 when a folder
    // was wrong and 0 when all were right.
    fs::permissions(Program, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Root may write anywhere; the check runs as an ordinary user.
    EXPECT_EXIT(
        {
            if (!BecomeOrdinaryUser() || ::chdir(Root.c_str()) != 0)
                std::_Exit(2);
            const bool current = !FolderMayBeWritten(Program) && ExportStartFolder(Program) == Root.string() &&
                                 LoadStartFolder(Program) == Root.string();
            std::_Exit(current ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

using DialogHandlersTest = FormFixture;

TEST_F(DialogHandlersTest, ExportAndLoadAskForTheirStartFoldersAndSaveKeepsTheProgramsFolder)
{
    form.ExportResultsSpeedButton.Click();
    EXPECT_EQ(form.SaveDialog.InitialDir, ExportStartFolder(ExecutableFolder()));
    form.LoadCandidatesSpeedButton.Click();
    EXPECT_EQ(form.OpenDialog.InitialDir, LoadStartFolder(ExecutableFolder()));
    // Export and save share one dialog, so saving must set the start folder anew and not keep what
    // the export left there.
    form.SaveReportSpeedButton.Click();
    EXPECT_EQ(form.SaveDialog.InitialDir, ExecutableFolder());
}

}  // namespace
