// "Benchmark All", "Validate All" and the results files they append to.
#include "BatchFixture.h"

#include "candidates/CandidateTable.h"
#include "platform/ExecutableName.h"
#include "sysinfo/SystemInfoUnit.h"

#include <algorithm>
#include <regex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

using BatchCommandsTest = BatchFixture;

// Reads the last field, the total. std::stoull throws when no digits start it, so this suits
// benchmark lines and not validation verdicts.
uint64_t Score(const std::string& line)
{
    return std::stoull(line.substr(line.rfind('\t') + 1));
}

std::string Escaped(const std::string& text)
{
    // Puts a backslash before each regex metacharacter; "$&" stands for the matched character.
    // Without it a dot, plus or bracket in a file name or CPU text would act as an operator in the
    // header patterns.
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

// Header line 1 with the C locale's date and time (the tests' environment).
std::regex HeaderLine1(const std::string& batchWord)
{
    return std::regex(R"(\[\d\d/\d\d/\d\d \d\d:\d\d:\d\d\] Running ")" + Escaped(ExecutableFileName()) + "\" " +
                      batchWord + " version " + Escaped(ProgramVersionText()) + " with compiler settings: \"" +
                      Escaped(CompilerSettingsText()) + "\"\\.");
}

std::regex HeaderLine2()
{
    // The clock rate is accepted with a point or a comma and text may follow the unit, because the
    // processor description depends on the machine running the test.
    return std::regex("OS: \"" + Escaped(OsNameText()) + "\"\\. CPU :\".+, [0-9]+[.,][0-9] MHz.* / " +
                      Escaped(VendorFeaturesText()) + "\"\\.");
}

TEST_F(BatchCommandsTest, BenchmarkAllWritesOneBlockOfTheTwelveLinesOrderedByTotal)
{
    form.BenchmarkAllButton.Click();

    ASSERT_TRUE(view.Errors.empty()) << view.Errors.front();
    EXPECT_EQ(form.BenchmarkAllButton.Caption(), "Benchmark All");
    EXPECT_EQ(form.FunctionSelectionRadioGroup.ItemIndex(), 11);
    EXPECT_GE(view.Repaints, 13);
    const std::vector<std::string> report = ReportLines();
    // The report must hold each candidate once. Since it is ordered by total, both name lists are
    // sorted before the comparison; equal totals are allowed, as very short runs can tie.
    ASSERT_EQ(report.size(), 12u);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < report.size(); ++i) {
        names.push_back(report[i].substr(0, report[i].find('\t')));
        if (i > 0) {
            EXPECT_LE(Score(report[i - 1]), Score(report[i]));
        }
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> all = form.FunctionSelectionRadioGroup.Items();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(names, all);

    const std::vector<std::string> lines = FileLines(form.BenchmarkFileName);
    // Two header lines, twelve report lines and the blank line that closes the block make 15.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_TRUE(std::regex_match(lines[0], HeaderLine1("benchmark"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], HeaderLine2())) << lines[1];
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end() - 1), report);
    EXPECT_EQ(lines.back(), "");
    EXPECT_FALSE(std::filesystem::exists(form.ValidationFileName));
}

TEST_F(BatchCommandsTest, ASecondBatchKeepsTheFirstBlockAndRepeatsTheReport)
{
    form.BenchmarkAllButton.Click();
    const std::string first = ReadWholeFile(form.BenchmarkFileName);
    form.BenchmarkAllButton.Click();

    ASSERT_TRUE(view.Errors.empty()) << view.Errors.front();
    const std::string both = ReadWholeFile(form.BenchmarkFileName);
    ASSERT_EQ(both.compare(0, first.size(), first), 0);
    const std::vector<std::string> lines = FileLines(form.BenchmarkFileName);
    // The report was not cleared, so the second block repeats the first twelve lines along with
    // the new ones: 15 old lines, 2 headers, 24 report lines and 1 blank line.
    ASSERT_EQ(lines.size(), 15u + 2 + 24 + 1);
    EXPECT_TRUE(std::regex_match(lines[15], HeaderLine1("benchmark"))) << lines[15];
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 17, lines.end() - 1), ReportLines());
}

TEST_F(BatchCommandsTest, ValidateAllValidatesTheEightNonReferenceCandidates)
{
    form.ValidateAllButton.Click();

    ASSERT_TRUE(view.Errors.empty()) << view.Errors.front();
    EXPECT_EQ(form.ValidateAllButton.Caption(), "Validate All");
    EXPECT_EQ(form.FunctionSelectionRadioGroup.ItemIndex(), 11);
    std::vector<std::string> expected;
    // The first four table entries are left out, so eight lines are expected. They stay in
    // candidate order, because a verdict is no number to sort by.
    for (std::size_t k = 4; k < CandidateTable().size(); ++k)
        expected.push_back(std::string(CandidateTable()[k].DisplayName) + "\t" +
                           AlignmentDigit(CandidateTable()[k].Entry) + "\tPassed");
    EXPECT_EQ(ReportLines(), expected);

    const std::vector<std::string> lines = FileLines(form.ValidationFileName);
    // Two headers, eight verdicts and the closing blank line.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_TRUE(std::regex_match(lines[0], HeaderLine1("validation"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], HeaderLine2())) << lines[1];
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end() - 1), expected);
    EXPECT_FALSE(std::filesystem::exists(form.BenchmarkFileName));
}

TEST_F(BatchCommandsTest, ANewResultsFileNeverStartsWithAnEarlierBatchsBlock)
{
    form.BenchmarkAllButton.Click();
    form.ClearButton.Click();
    // Both the report and the file are removed, so any line beyond one block would have to come
    // from text kept over from the first batch.
    std::filesystem::remove(form.BenchmarkFileName);
    form.BenchmarkAllButton.Click();

    ASSERT_TRUE(view.Errors.empty()) << view.Errors.front();
    const std::vector<std::string> lines = FileLines(form.BenchmarkFileName);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_TRUE(std::regex_match(lines[0], HeaderLine1("benchmark"))) << lines[0];
}

TEST_F(BatchCommandsTest, AnExistingFileKeepsItsBytesInFrontOfTheNewBlock)
{
    // Line ends of other systems, and a last line without one.
    const std::string older = "an older block\nwritten elsewhere\r\rno line end";
    WriteWholeFile(form.BenchmarkFileName, older);
    form.BenchmarkAllButton.Click();

    const std::string content = ReadWholeFile(form.BenchmarkFileName);
    // The bare LF and the two CRs must survive as they are; appending may not normalize what was
    // already in the file.
    ASSERT_EQ(content.substr(0, older.size()), older);
    // The unended line gets its line end, then the whole block follows.
    const std::string block = content.substr(older.size());
    ASSERT_EQ(block.substr(0, 2), "\r\n");
    const std::string header = block.substr(2, block.find("\r\n", 2) - 2);
    EXPECT_TRUE(std::regex_match(header, HeaderLine1("benchmark"))) << header;
    // One line end completes the old last line and 15 belong to the block. The final four
    // characters are the end of the last report line followed by the blank line.
    EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 1 + 15);
    EXPECT_EQ(block.substr(block.size() - 4), "\r\n\r\n");
}

TEST_F(BatchCommandsTest, AResultsFileThatCannotBeWrittenGivesTheFileErrorAndKeepsTheReport)
{
    // A directory of that name makes opening the file fail even for a privileged user, whom
    // permission bits would not stop.
    std::filesystem::create_directory(form.BenchmarkFileName);
    // HandleEvent turns the exception into an entry in view.Errors; a bare Click would let it
    // escape into the test.
    form.HandleEvent([&] { form.BenchmarkAllButton.Click(); });

    ASSERT_EQ(view.Errors.size(), 1u);
    EXPECT_EQ(view.Errors[0], "Cannot create file \"" + form.BenchmarkFileName + "\". Is a directory");
    EXPECT_EQ(ReportLines().size(), 12u);
    EXPECT_TRUE(std::filesystem::is_empty(form.BenchmarkFileName));
    // The blocking directory is the sole entry, so the failed write left no other file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder), {}), 1);
}

TEST_F(BatchCommandsTest, BenchmarkAllLeavesItsThreadAtRaisedPriority)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only a privileged user may raise a priority on this system";
    // A thread of its own starts at the priority it inherits, raised or not.
    std::thread([&] {
        // On Linux the nice value belongs to a thread, hence gettid. A lower number is a higher
        // priority, so raised by one step means before - 1. The thread ends with the test, which
        // keeps the raised priority away from later tests.
        const int before = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
        form.BenchmarkAllButton.Click();
        EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())), before - 1);
    }).join();
}

}  // namespace
