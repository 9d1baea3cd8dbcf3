#pragma once

// A fresh folder for runs of the real program, the names of its results
// files there, and the checks of what a run writes into them.
#include "tests/support/ToolRun.h"

#include "app/MainUnitTitle.h"
#include "platform/LocaleDateTime.h"
#include "sysinfo/SystemInfoUnit.h"
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;

// The order matters: the validation test expects its report to begin at index 4 and to follow this
// list to its end.
inline const std::vector<std::string> CandidateNames = {
    "StrLCompRTL_a",        "StrLCompRTL_b",        "StrLCompRTL_c",         "StrLCompRTL_d",
    "StrLComp_XQZ_PAS_1_a", "StrLComp_XQZ_PAS_1_b", "StrLComp_XQZ_PAS_1_c",  "StrLComp_XQZ_PAS_1_d",
    "StrLComp_XQZ_IA32_1_a", "StrLComp_XQZ_IA32_1_b", "StrLComp_XQZ_IA32_1_c", "StrLComp_XQZ_IA32_1_d"};

// An earlier block as a run on another day left it, with an 8-bit byte.
inline const std::string EarlierBlock =
    "[12/01/26 09:15:02] Running \"strlcomp-bench\" benchmark version 0.2.0 with compiler settings: \"A- S- O+\".\r\n"
    "OS: \"Debian (Linux.6.1.0) #1\". CPU :\"Caf\xE9 CPU, 2000.0 MHz / Intel MMX\".\r\n"
    "StrLComp_XQZ_IA32_1_a\tC\t50\t50\t50\t150\r\n"
    "\r\n";

// Waits until the condition holds, for two minutes at most.
template <typename Condition> bool WaitFor(Condition condition)
{
    // The steady clock keeps the limit true even if the system time is set during the wait. The
    // condition is tested before the deadline, so it gets at least one try.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Each piece must be closed by `end`: "a\r\nb\r\n" gives "a" and "b", and empty text gives no
// piece at all. Text after the last `end` is left out of the result and fails the check below
// without stopping the test.
inline std::vector<std::string> Split(const std::string& text, const std::string& end)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size())
        lines.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size()) << "the last line lacks its end";
    return lines;
}

inline std::vector<std::string> Fields(const std::string& line)
{
    // The added tab closes the last column, which Split would otherwise report as unfinished:
    // "a\tb" gives two fields.
    return Split(line + "\t", "\t");
}

inline std::string Escaped(const std::string& text)
{
    // In the replacement, $& stands for the matched character, so "0.2.0" becomes "0\.2\.0" and
    // its dots match nothing but dots.
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

class UnattendedRunFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("LC_ALL", "C", 1);
        char name[] = "/tmp/strlcomp-e2e-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
        // The names depend on the machine, so they are composed here from the host's values
        // instead of being written out in the tests.
        const ResultsFileNames names = ComposeResultsFileNames("0.2.0", ComposeMachineTag(HostTarget, HostCpu));
        ValidationFile = Folder / names.Validation;
        BenchmarkFile = Folder / names.Benchmark;
        ResultsFile = Folder / names.Results;
    }
    void TearDown() override { fs::remove_all(Folder); }

    ToolResult Run(const std::vector<std::string>& parameters, bool asOrdinaryUser = false)
    {
        // Both dates are kept because a run may cross midnight: started at 23:59:59 and finished
        // at 00:00:01, it may carry either day in its header.
        StartDate = ShortDateText(std::time(nullptr));
        ToolResult result = RunTool(Folder, parameters, asOrdinaryUser);
        EndDate = ShortDateText(std::time(nullptr));
        return result;
    }

    // A call with designated initializers, such as {.Parameters = ...}, selects this form; a plain
    // list of switches selects the one above.
    ToolResult Run(const ToolStart& start)
    {
        StartDate = ShortDateText(std::time(nullptr));
        ToolResult result = RunTool(Folder, start);
        EndDate = ShortDateText(std::time(nullptr));
        return result;
    }

    // The file holds the earlier block byte for byte, then `count` whole
    // blocks of Benchmark All.
    void ExpectBenchmarkBlocksAfterTheEarlierOne(const fs::path& file, std::size_t count) const
    {
        const std::string content = ReadWholeFile(file);
        ASSERT_EQ(content.compare(0, EarlierBlock.size(), EarlierBlock), 0) << content;
        const std::vector<std::string> lines = Split(content.substr(EarlierBlock.size()), "\r\n");
        ASSERT_EQ(lines.size(), 15 * count) << content;
        for (std::size_t block = 0; block < count; ++block) {
            // A block is 15 lines: two of header, twelve of report and the blank one that closes
            // it. With a count of 2, the second block starts at index 15.
            const auto first = lines.begin() + static_cast<std::ptrdiff_t>(15 * block);
            ExpectHeaderLine1(first[0], "benchmark");
            ExpectHeaderLine2(first[1]);
            ExpectBenchmarkReport({first + 2, first + 14});
            EXPECT_EQ(first[14], "");
        }
    }

    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder))
            names.push_back(entry.path().filename());
        // A directory iterator gives no fixed order, so the names are sorted to be comparable with
        // a written list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Header line 1 as the C locale writes date and time, dated today.
    void ExpectHeaderLine1(const std::string& line, const std::string& batchWord) const
    {
        // The executable's name: the i386 build's has its own, which tells
        // its blocks apart.
        const std::string tool = sizeof(void*) == 4 ? "strlcomp-bench-i386" : "strlcomp-bench";
        // The date is the only capture group, read below as match[1]; the time is checked for its
        // shape alone.
        const std::regex format(R"(\[(\d\d/\d\d/\d\d) \d\d:\d\d:\d\d\] Running ")" + Escaped(tool) + "\" " +
                                batchWord +
                                " version 0\\.2\\.0 with compiler settings: \"" +
                                Escaped(CompilerSettingsText()) + "\"\\.");
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, format)) << line;
        // A run started without Run() is dated today.
        EXPECT_TRUE(match[1] == StartDate || match[1] == EndDate || match[1] == ShortDateText(std::time(nullptr)))
            << line;
    }

    static void ExpectHeaderLine2(const std::string& line)
    {
        // The system name and the features must equal the host's, while the CPU name and frequency
        // are matched by shape only.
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
            // The columns are the name, one hexadecimal digit, three figures and their total, as
            // in 50 + 50 + 50 = 150. A figure that is no number makes stoul throw, which fails the
            // test.
            const std::vector<std::string> fields = Fields(line);
            ASSERT_EQ(fields.size(), 6u) << line;
            names.insert(fields[0]);
            EXPECT_TRUE(std::regex_match(fields[1], std::regex("[0-9A-F]"))) << line;
            const unsigned long total = std::stoul(fields[5]);
            EXPECT_EQ(std::stoul(fields[2]) + std::stoul(fields[3]) + std::stoul(fields[4]), total) << line;
            // Equal totals may follow each other; only a falling total is an error.
            EXPECT_LE(previousTotal, total) << line;
            previousTotal = total;
        }
        // With exactly twelve lines, a repeated name would leave the set one short, so equality
        // also proves that no candidate appears twice.
        EXPECT_EQ(names, std::set<std::string>(CandidateNames.begin(), CandidateNames.end()));
    }

    // Each report line on standard output as it came, then the file written.
    static void ExpectEcho(const ToolResult& result, const std::vector<std::string>& report, const fs::path& file)
    {
        std::vector<std::string> lines = Split(result.Output, "\n");
        ASSERT_EQ(lines.size(), report.size() + 1) << result.Output;
        EXPECT_EQ(lines.back(), "Results written to " + file.string());
        // The closing message goes before sorting, or it would end up among the report lines. Both
        // sides are sorted because the echo need not have the file's order.
        lines.pop_back();
        std::vector<std::string> sortedReport = report;
        std::sort(lines.begin(), lines.end());
        std::sort(sortedReport.begin(), sortedReport.end());
        EXPECT_EQ(lines, sortedReport);
    }

    fs::path Folder, ValidationFile, BenchmarkFile, ResultsFile;
    std::string StartDate, EndDate;
};

}  // namespace e2e
