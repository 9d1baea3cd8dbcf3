// A batch switch given to the window's build with a display: the real
// window runs the batch in its message loop, writes the results file in
// the current folder and closes. The digits are those of this build's own
// copies, the 32-bit ones in the i386 build.
#include "QtFormFixture.h"

#include "benchmark/BenchmarkSettings.h"
#include "candidates/CandidateTable.h"
#include "tests/support/WholeFile.h"

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

class WindowBatchTest : public QtFormFixture {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/strlcomp-window-batch-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
        Previous = fs::current_path();
        fs::current_path(Folder);
    }
    void TearDown() override
    {
        fs::current_path(Previous);
        fs::remove_all(Folder);
    }

    // The message loop as the program runs it, with a bound in case the
    // batch never closes the window.
    int RunLoop()
    {
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, [] { QApplication::quit(); });
        bound.start(120000);
        testing::internal::CaptureStdout();
        const int exitCode = view->Run(form);
        Echo = testing::internal::GetCapturedStdout();
        return exitCode;
    }

    ScopedBenchmarkSettings Quick{{.FixedTableRepetitions = 1, .RandomTableRepetitions = 1}};
    fs::path Folder, Previous;
    std::string Echo;
};

TEST_F(WindowBatchTest, SwitchBBenchmarksEveryCopyIntoTheFileAndCloses)
{
    Create({"/B"});
    ASSERT_EQ(RunLoop(), 0);
    ASSERT_TRUE(form.Closed());
    EXPECT_NE(Echo.find("Results written to " + (Folder / form.BenchmarkFileName).string()), std::string::npos)
        << Echo;

    std::map<std::string, std::string> expectedDigits;
    for (const CandidateRow& row : CandidateTable())
        expectedDigits[row.DisplayName] = AlignmentDigit(row.Entry);
    // Two header lines, a line for each copy, the empty line ending the block.
    std::vector<std::string> lines = Split(ReadWholeFile(form.BenchmarkFileName), '\n');
    ASSERT_EQ(lines.back(), "");
    lines.pop_back();
    ASSERT_EQ(lines.size(), expectedDigits.size() + 3);
    EXPECT_EQ(lines.back(), "\r");
    std::map<std::string, std::string> writtenDigits;
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        ASSERT_EQ(lines[i].back(), '\r') << lines[i];
        const std::vector<std::string> fields = Split(lines[i].substr(0, lines[i].size() - 1), '\t');
        ASSERT_EQ(fields.size(), 6u) << lines[i];
        writtenDigits[fields[0]] = fields[1];
        EXPECT_EQ(std::stoul(fields[2]) + std::stoul(fields[3]) + std::stoul(fields[4]), std::stoul(fields[5]))
            << lines[i];
    }
    EXPECT_EQ(writtenDigits, expectedDigits);
}

}  // namespace
