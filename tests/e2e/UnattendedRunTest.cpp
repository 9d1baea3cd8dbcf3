// The real program, started with switches in a fresh folder on a machine
// without a display: what it leaves in the folder and what it says.
#include "ToolRun.h"

#include "app/MainUnitTitle.h"
#include "platform/LocaleDateTime.h"
#include "sysinfo/SystemInfoUnit.h"
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> CandidateNames = {
    "StrLCompRTL_a",        "StrLCompRTL_b",        "StrLCompRTL_c",         "StrLCompRTL_d",
    "StrLComp_XQZ_PAS_1_a", "StrLComp_XQZ_PAS_1_b", "StrLComp_XQZ_PAS_1_c",  "StrLComp_XQZ_PAS_1_d",
    "StrLComp_XQZ_IA32_1_a", "StrLComp_XQZ_IA32_1_b", "StrLComp_XQZ_IA32_1_c", "StrLComp_XQZ_IA32_1_d"};

// An earlier block as a run on another day left it, with an 8-bit byte.
const std::string EarlierBlock =
    "[12/01/26 09:15:02] Running \"strlcomp-bench\" benchmark version 0.2.0 with compiler settings: \"A- S- O+\".\r\n"
    "OS: \"Debian (Linux.6.1.0) #1\". CPU :\"Caf\xE9 CPU, 2000.0 MHz / Intel MMX\".\r\n"
    "StrLComp_XQZ_IA32_1_a\tC\t50\t50\t50\t150\r\n"
    "\r\n";

std::vector<std::string> Split(const std::string& text, const std::string& end)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size())
        lines.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size()) << "the last line lacks its end";
    return lines;
}

std::vector<std::string> Fields(const std::string& line)
{
    return Split(line + "\t", "\t");
}

std::string Escaped(const std::string& text)
{
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

class UnattendedRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("LC_ALL", "C", 1);
        char name[] = "/tmp/strlcomp-e2e-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
        const ResultsFileNames names = ComposeResultsFileNames("0.2.0", ComposeMachineTag(HostTarget, HostCpu));
        ValidationFile = Folder / names.Validation;
        BenchmarkFile = Folder / names.Benchmark;
        ResultsFile = Folder / names.Results;
    }
    void TearDown() override { fs::remove_all(Folder); }

    ToolResult Run(const std::vector<std::string>& parameters, bool asOrdinaryUser = false)
    {
        StartDate = ShortDateText(std::time(nullptr));
        ToolResult result = RunTool(Folder, parameters, asOrdinaryUser);
        EndDate = ShortDateText(std::time(nullptr));
        return result;
    }

    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Header line 1 as the C locale writes date and time, dated today.
    void ExpectHeaderLine1(const std::string& line, const std::string& batchWord) const
    {
        const std::regex format(R"(\[(\d\d/\d\d/\d\d) \d\d:\d\d:\d\d\] Running "strlcomp-bench" )" + batchWord +
                                " version 0\\.2\\.0 with compiler settings: \"" +
                                Escaped(CompilerSettingsText()) + "\"\\.");
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, format)) << line;
        EXPECT_TRUE(match[1] == StartDate || match[1] == EndDate) << line;
    }

    static void ExpectHeaderLine2(const std::string& line)
    {
        const std::regex format("OS: \"" + Escaped(OsNameText()) + "\"\\. CPU :\"[^\"]+, [0-9]+\\.[0-9] MHz[^\"]* / " +
                                Escaped(VendorFeaturesText()) + "\"\\.");
        EXPECT_TRUE(std::regex_match(line, format)) << line;
    }

    // Twelve benchmark lines, each candidate once, ordered by total.
    static void ExpectBenchmarkReport(const std::vector<std::string>& report)
    {
        ASSERT_EQ(report.size(), 12u);
        std::set<std::string> names;
        unsigned long previousTotal = 0;
        for (const std::string& line : report) {
            const std::vector<std::string> fields = Fields(line);
            ASSERT_EQ(fields.size(), 6u) << line;
            names.insert(fields[0]);
            EXPECT_TRUE(std::regex_match(fields[1], std::regex("[0-9A-F]"))) << line;
            const unsigned long total = std::stoul(fields[5]);
            EXPECT_EQ(std::stoul(fields[2]) + std::stoul(fields[3]) + std::stoul(fields[4]), total) << line;
            EXPECT_LE(previousTotal, total) << line;
            previousTotal = total;
        }
        EXPECT_EQ(names, std::set<std::string>(CandidateNames.begin(), CandidateNames.end()));
    }

    // Each report line on standard output as it came, then the file written.
    static void ExpectEcho(const ToolResult& result, const std::vector<std::string>& report, const fs::path& file)
    {
        std::vector<std::string> lines = Split(result.Output, "\n");
        ASSERT_EQ(lines.size(), report.size() + 1) << result.Output;
        EXPECT_EQ(lines.back(), "Results written to " + file.string());
        lines.pop_back();
        std::vector<std::string> sortedReport = report;
        std::sort(lines.begin(), lines.end());
        std::sort(sortedReport.begin(), sortedReport.end());
        EXPECT_EQ(lines, sortedReport);
    }

    fs::path Folder, ValidationFile, BenchmarkFile, ResultsFile;
    std::string StartDate, EndDate;
};

TEST_F(UnattendedRunTest, SwitchesCAndBStartAFreshBenchmarkFileAndVIsIgnored)
{
    WriteWholeFile(ValidationFile, EarlierBlock);
    WriteWholeFile(BenchmarkFile, EarlierBlock);
    const ToolResult result = Run({"/V", "/c", "-b"});

    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{BenchmarkFile.filename()});
    const std::vector<std::string> lines = Split(ReadWholeFile(BenchmarkFile), "\r\n");
    ASSERT_EQ(lines.size(), 15u);
    ExpectHeaderLine1(lines[0], "benchmark");
    ExpectHeaderLine2(lines[1]);
    const std::vector<std::string> report(lines.begin() + 2, lines.end() - 1);
    ExpectBenchmarkReport(report);
    EXPECT_EQ(lines.back(), "");
    ExpectEcho(result, report, BenchmarkFile);
}

TEST_F(UnattendedRunTest, ASecondBenchmarkRunKeepsTheFirstBlockByteForByte)
{
    WriteWholeFile(BenchmarkFile, EarlierBlock);
    const ToolResult result = Run({"/B"});

    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    const std::string content = ReadWholeFile(BenchmarkFile);
    ASSERT_EQ(content.compare(0, EarlierBlock.size(), EarlierBlock), 0) << content;
    const std::vector<std::string> lines = Split(content.substr(EarlierBlock.size()), "\r\n");
    ASSERT_EQ(lines.size(), 15u);
    ExpectHeaderLine1(lines[0], "benchmark");
    ExpectBenchmarkReport({lines.begin() + 2, lines.end() - 1});
}

TEST_F(UnattendedRunTest, SwitchVValidatesTheEightNonReferenceCandidates)
{
    const ToolResult result = Run({"-v"});

    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{ValidationFile.filename()});
    const std::vector<std::string> lines = Split(ReadWholeFile(ValidationFile), "\r\n");
    ASSERT_EQ(lines.size(), 11u);
    ExpectHeaderLine1(lines[0], "validation");
    ExpectHeaderLine2(lines[1]);
    const std::vector<std::string> report(lines.begin() + 2, lines.end() - 1);
    for (std::size_t i = 0; i < report.size(); ++i) {
        const std::vector<std::string> fields = Fields(report[i]);
        ASSERT_EQ(fields.size(), 3u) << report[i];
        EXPECT_EQ(fields[0], CandidateNames[4 + i]);
        EXPECT_EQ(fields[2], "Passed");
    }
    EXPECT_EQ(lines.back(), "");
    ExpectEcho(result, report, ValidationFile);
}

TEST_F(UnattendedRunTest, SwitchCAloneDeletesTheTwoBatchFilesAndRunsNothing)
{
    WriteWholeFile(ValidationFile, EarlierBlock);
    WriteWholeFile(BenchmarkFile, EarlierBlock);
    WriteWholeFile(ResultsFile, EarlierBlock);
    const ToolResult result = Run({"/C"});

    // Without a display nobody could use the window that would stay open.
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Errors.find("the window cannot open"), std::string::npos) << result.Errors;
    EXPECT_EQ(result.Output, "");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{ResultsFile.filename()});
}

TEST_F(UnattendedRunTest, WithoutABatchSwitchNothingRunsAndNoWindowCanOpen)
{
    WriteWholeFile(ValidationFile, EarlierBlock);
    WriteWholeFile(BenchmarkFile, EarlierBlock);
    for (const std::vector<std::string>& parameters :
         std::vector<std::vector<std::string>>{{}, {"results.txt"}, {"/Bench", "--B", "/B:", "B", "/Validate"}}) {
        SCOPED_TRACE(testing::PrintToString(parameters));
        const ToolResult result = Run(parameters);
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_NE(result.Errors.find("the window cannot open"), std::string::npos) << result.Errors;
        EXPECT_EQ(result.Output, "");
        EXPECT_EQ(ReadWholeFile(ValidationFile), EarlierBlock);
        EXPECT_EQ(ReadWholeFile(BenchmarkFile), EarlierBlock);
        EXPECT_EQ(FolderEntries().size(), 2u);
    }
}

TEST_F(UnattendedRunTest, AReadOnlyResultsFileIsReportedAndLeftAsItWas)
{
    WriteWholeFile(ValidationFile, EarlierBlock);
    ASSERT_EQ(::chmod(ValidationFile.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(Folder.c_str(), 0777), 0);
    const ToolResult result = Run({"/V"}, true);

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Errors, "Cannot create file \"" + ValidationFile.filename().string() + "\". Permission denied\n");
    EXPECT_EQ(ReadWholeFile(ValidationFile), EarlierBlock);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{ValidationFile.filename()});
    // Nothing of the run is lost: its report went to standard output.
    EXPECT_EQ(Split(result.Output, "\n").size(), 8u);
    EXPECT_EQ(result.Output.find("Results written"), std::string::npos);
}

TEST_F(UnattendedRunTest, AFolderThatCannotBeWrittenIsReported)
{
    ASSERT_EQ(::chmod(Folder.c_str(), 0555), 0);
    const ToolResult result = Run({"/V"}, true);

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Errors, "Cannot create file \"" + ValidationFile.filename().string() + "\". Permission denied\n");
    EXPECT_TRUE(fs::is_empty(Folder));
    EXPECT_EQ(Split(result.Output, "\n").size(), 8u);
}

}  // namespace
