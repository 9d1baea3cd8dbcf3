// The save button with the real save dialog, answered as a user would.
#include "QtFormFixture.h"

#include "platform/ExecutableName.h"
#include "tests/support/WholeFile.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Works through the real file dialog: SaveAs plays the user and keeps what the dialog offered and
// asked, and the tests check that and the files in a temporary folder.
class SaveReportDialogTest : public QtFormFixture {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/strlcomp-save-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
        Start();
        // Two rows with different numbers of fields, so the saved text shows that each line is
        // written with its own tabs.
        form.ReportRichEdit.Lines.Add("StrLComp_XQZ_IA32_1_a\tC\t50\t51\t52\t153");
        form.ReportRichEdit.Lines.Add("StrLCompRTL_a\tC\tPassed");
    }
    void TearDown() override { fs::remove_all(Folder); }

    // Answers the dialog with `typed` in the folder, and a question about
    // replacing a file with `replace`.
    void SaveAs(const std::string& typed, bool replace)
    {
        // Called once for each dialog that opens: first for the file dialog, then, if the file
        // exists, for the question on top of it. The captured arguments stay valid because
        // ClickAnswering returns only after the click has been handled.
        ClickAnswering(form.SaveReportSpeedButton, [&](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                // Kept so that a test can tell whether, and how often, it was asked.
                Questions.push_back(box->text().toStdString());
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                // Declining leaves the file dialog open; the user then cancels it.
                if (!replace)
                    QMetaObject::invokeMethod(LastFileDialog, "reject", Qt::QueuedConnection);
            } else if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                // Remembered because the question arrives in a later call, which must still reach
                // this dialog to cancel it.
                LastFileDialog = files;
                // The proposals are copied before anything is typed, since typing a path would
                // change the selection.
                Offered.Filters = files->nameFilters();
                Offered.Folder = files->directory().absolutePath().toStdString();
                // The selected file comes with its folder, so only the last part is compared.
                // value(0) gives an empty name instead of failing when nothing is selected.
                Offered.Name = fs::path(files->selectedFiles().value(0).toStdString()).filename();
                Offered.Suffix = files->defaultSuffix().toStdString();
                // Qt's option says the opposite, not to confirm, hence the negation.
                Offered.AsksBeforeReplacing = !files->testOption(QFileDialog::DontConfirmOverwrite);
                Offered.Resizable = files->isSizeGripEnabled();
                // An empty name stands for a user who cancels.
                if (typed.empty()) {
                    files->reject();
                    return;
                }
                // What a user types into the name field: a path of their choice.
                auto* nameField = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                // The field is found by the name that Qt's own dialog gives it; a native dialog
                // would have no such child. A failure here leaves only this lambda, not the test.
                ASSERT_NE(nameField, nullptr);
                // The full path leads the save away from the offered program folder into the
                // temporary one.
                nameField->setText(QString::fromStdString((Folder / typed).string()));
                // Queued: the question about replacing opens its own loop.
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            }
        });
    }

    struct {
        QStringList Filters;
        std::string Folder, Name, Suffix;
        bool AsksBeforeReplacing = false, Resizable = false;
    } Offered;
    // Collects over several SaveAs calls, so a test that saves twice has to clear it in between.
    std::vector<std::string> Questions;
    QFileDialog* LastFileDialog = nullptr;
    fs::path Folder;
};

TEST_F(SaveReportDialogTest, OffersTheResultsFileInTheProgramsFolderAndCancellingWritesNothing)
{
    // Cancelling opens no question, so the second argument has no effect here.
    SaveAs("", false);

    // The form's filter names only *.TXT as its pattern; in the Qt dialog both spellings are
    // expected, because file names here are case-sensitive.
    EXPECT_EQ(Offered.Filters, QStringList{"Text files (*.txt *.TXT)"});
    EXPECT_EQ(Offered.Folder, ExecutableFolder());
    EXPECT_EQ(Offered.Name, form.ResultsFileName);
    EXPECT_EQ(Offered.Suffix, "");
    EXPECT_TRUE(Offered.AsksBeforeReplacing);
    EXPECT_TRUE(Offered.Resizable);
    EXPECT_TRUE(fs::is_empty(Folder));
}

TEST_F(SaveReportDialogTest, ANameTypedWithoutExtensionIsSavedAsTyped)
{
    SaveAs("my report", false);

    EXPECT_TRUE(Questions.empty());
    EXPECT_EQ(ReadWholeFile(Folder / "my report"),
              "StrLComp_XQZ_IA32_1_a\tC\t50\t51\t52\t153\r\nStrLCompRTL_a\tC\tPassed\r\n");
    // A single file shows that no copy with an added extension was written.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), {}), 1);
}

TEST_F(SaveReportDialogTest, AnExistingFileIsReplacedOnlyAfterConfirmation)
{
    std::ofstream(Folder / "old.txt") << "kept\r\n";
    // Declining must leave the old bytes untouched, and the one question shows that the dialog did
    // ask.
    SaveAs("old.txt", false);
    EXPECT_EQ(Questions.size(), 1u);
    EXPECT_EQ(ReadWholeFile(Folder / "old.txt"), "kept\r\n");

    Questions.clear();
    // The same name again, now confirmed: the exact comparison shows that nothing of the old
    // content is left.
    SaveAs("old.txt", true);
    EXPECT_EQ(Questions.size(), 1u);
    EXPECT_EQ(ReadWholeFile(Folder / "old.txt"),
              "StrLComp_XQZ_IA32_1_a\tC\t50\t51\t52\t153\r\nStrLCompRTL_a\tC\tPassed\r\n");
}

}  // namespace
