// The usage text, the manual page and the bash completion: one content,
// every option of the program's table in each of them.
#include "app/ProgramOptionTable.h"
#include "manual/ProgramManual.h"
#include "tests/support/TextLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

using Style = TextSpan::Style;

// The text with every run of blanks and line ends as one blank, so that a
// wrapped summary is found whole.
std::string Collapsed(const std::string& text)
{
    std::istringstream words(text);
    std::string collapsed;
    for (std::string word; words >> word;)
        collapsed += (collapsed.empty() ? "" : " ") + word;
    return collapsed;
}

const LongOptionRow SampleOptions[] = {
    {"candidates", OptionArgument::Required, "PATH[:SYMBOL,...]", "load candidates from a shared library"},
    {"json", OptionArgument::Required, "FILE", "write the measurements as JSON"},
    {"jobs", OptionArgument::Required, "N", "validate on N processors"},
    {"compare", OptionArgument::Files, "FILE...", "compare results files"},
    {"help", OptionArgument::None, "", "show this usage text and exit"},
};

TEST(ManualTest, MarkupSetsBoldAndItalicAndKeepsUnclosedMarksAsText)
{
    struct Case {
        std::string Markup;
        Phrase Expected;
    };
    const Case cases[] = {
        {"plain", {{Style::Plain, "plain"}}},
        {"run *--help* now", {{Style::Plain, "run "}, {Style::Bold, "--help"}, {Style::Plain, " now"}}},
        {"StrLComp_<VERSION>.txt", {{Style::Plain, "StrLComp_"}, {Style::Italic, "VERSION"}, {Style::Plain, ".txt"}}},
        {"a < b and 2 * 3", {{Style::Plain, "a < b and 2 * 3"}}},
        {"** and <>", {{Style::Plain, "** and <>"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const Phrase phrase = ParseMarkup(c.Markup);
        ASSERT_EQ(phrase.size(), c.Expected.size()) << c.Markup;
        for (std::size_t i = 0; i < phrase.size(); ++i) {
            EXPECT_EQ(phrase[i].Kind, c.Expected[i].Kind) << c.Markup;
            EXPECT_EQ(phrase[i].Text, c.Expected[i].Text) << c.Markup;
        }
    }
}

TEST(ManualTest, HelpListsEveryOptionWithItsValueAndSummaryWithinSeventyNineColumns)
{
    const std::string help = HelpText(BuildProgramManual(SampleOptions));
    EXPECT_EQ(TextLines(help).front(), "Usage: strlcomp-bench [/B | /V] [/C] [OPTION...]");
    for (const std::string& line : TextLines(help))
        EXPECT_LE(line.size(), 79u) << line;
    for (const char* expected : {"  --candidates=PATH[:SYMBOL,...]\n                        load candidates",
                                 "  --json=FILE           write the measurements as JSON\n",
                                 "  --compare FILE...     compare results files\n",
                                 "  --help                show this usage text and exit\n",
                                 "  /B, -B                Run \"Benchmark All\"",
                                 "  StrLComp_VERSION_Benchmark_MACHINE.txt\n",
                                 "  LC_NUMERIC            ", "  2                     Nothing could run: a long option was misused"})
        EXPECT_NE(help.find(expected), std::string::npos) << expected;
}

TEST(ManualTest, ManPageSetsOptionsInBoldWithMinusSignsAndValuesInItalic)
{
    const std::string page = ManPageSource(BuildProgramManual(SampleOptions), "0.2.0.66", "2026-12-22");
    const std::vector<std::string> lines = TextLines(page);
    EXPECT_EQ(lines.front(), ".TH STRLCOMP\\-BENCH 1 2026\\-12\\-22 \"strlcomp\\-bench 0.2.0.66\" \"User Commands\"");
    EXPECT_EQ(lines[1], ".SH NAME");
    EXPECT_EQ(lines[2], "strlcomp\\-bench \\- validate and benchmark implementations of a bounded string comparison");
    for (const char* expected : {"\n.TP\n\\fB\\-\\-json\\fR=\\fIFILE\\fR\nwrite the measurements as JSON\n",
                                 "\n.TP\n\\fB\\-\\-compare\\fR \\fIFILE...\\fR\ncompare results files\n",
                                 "\n.TP\n\\fB/B\\fR, \\fB\\-B\\fR\n", "\n.SH \"EXIT STATUS\"\n",
                                 "\n.SH \"ENVIRONMENT\"\n", "StrLComp_\\fIVERSION\\fR_Benchmark_\\fIMACHINE\\fR.txt"})
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
    // Every line is a request or text; no text line could be read as one.
    for (const std::string& line : lines) {
        const bool request = !line.empty() && (line[0] == '.' || line[0] == '\'');
        EXPECT_TRUE(!request || line.starts_with(".TH ") || line.starts_with(".SH ") || line == ".TP" || line == ".PP")
            << line;
    }
}

TEST(ManualTest, TheProgramsOwnTableAppearsWholeInHelpManPageAndCompletion)
{
    const std::span<const LongOptionRow> table = ProgramLongOptions();
    const ProgramManual manual = BuildProgramManual(table);
    const std::string help = HelpText(manual);
    const std::string page = ManPageSource(manual, "0.2.0.66", "2026-12-22");
    const std::string completion = BashCompletionScript("strlcomp-bench", table);
    ASSERT_FALSE(table.empty());
    for (const LongOptionRow& option : table) {
        const std::string name(option.Name);
        std::string roffName;
        for (const char c : "--" + name)
            roffName += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(help.find("  --" + name), std::string::npos) << name;
        EXPECT_NE(Collapsed(help).find(Collapsed(std::string(option.Summary))), std::string::npos) << name;
        EXPECT_NE(page.find(".TP\n\\fB" + roffName + "\\fR"), std::string::npos) << name;
        EXPECT_NE(completion.find("--" + name), std::string::npos) << name;
    }
}

TEST(ManualTest, FileValuesAreTheOnesNamedFileOrPathOrTakingAList)
{
    const std::pair<LongOptionRow, bool> cases[] = {
        {{"json", OptionArgument::Required, "FILE", ""}, true},
        {{"out", OptionArgument::Required, "JSONFILE", ""}, true},
        {{"candidates", OptionArgument::Required, "PATH[:SYMBOL,...]", ""}, true},
        {{"compare", OptionArgument::Files, "FILE...", ""}, true},
        {{"jobs", OptionArgument::Required, "N", ""}, false},
        {{"filter", OptionArgument::Required, "PATTERN", ""}, false},
        {{"format", OptionArgument::Required, "FORMAT", ""}, false},
        {{"help", OptionArgument::None, "", ""}, false},
    };
    for (const auto& [option, expected] : cases)
        EXPECT_EQ(TakesFileName(option), expected) << option.Name;
}

// Runs the completion function in a real bash for the words typed so far
// (the last one being completed) and answers its sorted suggestions, each
// quoted as the shell would need it ("my\\ file").
class CompletionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/strlcomp-completion-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
        std::ofstream(Folder / "results.json") << "{}";
        std::ofstream(Folder / "report.txt") << "";
        std::ofstream(Folder / "script.bash") << BashCompletionScript("strlcomp-bench", SampleOptions);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string Complete(const std::vector<std::string>& words)
    {
        std::string array = "strlcomp-bench";
        for (const std::string& word : words)
            array += " '" + word + "'";
        const std::string command = "cd '" + Folder.string() + "' && bash --norc --noprofile -c '. ./script.bash; "
                                    "COMP_WORDS=(" + Quoted(array) + "); COMP_CWORD=" + std::to_string(words.size()) +
                                    "; _strlcomp_bench; for w in \"${COMPREPLY[@]}\"; do printf \"%q\\n\" \"$w\"; "
                                    "done | sort | paste -sd\" \"'";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string output;
        char buffer[256];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        EXPECT_TRUE(pipe && WEXITSTATUS(::pclose(pipe)) == 0) << command;
        while (!output.empty() && output.back() == '\n')
            output.pop_back();
        return output;
    }

    static std::string Quoted(const std::string& words)
    {
        std::string quoted;
        for (const char c : words)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted;
    }

    std::filesystem::path Folder;
};

TEST_F(CompletionTest, SwitchesOptionsAndFileNamesWhereAnOptionTakesOne)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"/"}, "/B /C /V"},
        {{"-"}, "--candidates --compare --help --jobs --json -B -C -V"},
        {{"--j"}, "--jobs --json"},
        {{"--json", "re"}, "report.txt results.json"},
        {{"--json", "=", "res"}, "results.json"},
        {{"--candidates", "="}, "report.txt results.json script.bash"},
        {{"--jobs", ""}, ""},
        {{"--compare", "results.json", "rep"}, "report.txt"},
        {{"--compare", "results.json", "--h"}, "--help"},
        {{"--compare", "results.json", "/B", "/"}, "/B /C /V"},
        {{"/B", "--help", ""}, "--candidates --compare --help --jobs --json /B /C /V"},
    };
    for (const auto& [words, expected] : cases)
        EXPECT_EQ(Complete(words), expected) << ::testing::PrintToString(words);
}

// The program's own table: a file name with blanks stays one name, --format
// offers its three forms, and --chart folders and chart files only, in any
// case of their ending.
TEST_F(CompletionTest, NamesWithBlanksFormatWordsAndChartFiles)
{
    std::ofstream(Folder / "script.bash") << BashCompletionScript("strlcomp-bench", ProgramLongOptions());
    std::ofstream(Folder / "my results.json") << "{}";
    std::ofstream(Folder / "chart.svg") << "";
    std::ofstream(Folder / "old.PNG") << "";
    std::filesystem::create_directory(Folder / "plots");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--json", "my"}, "my\\ results.json"},
        {{"--compare", "report.txt", "my"}, "my\\ results.json"},
        {{"--format", "="}, "csv json markdown"},
        {{"--format", "j"}, "json"},
        {{"--chart", "="}, "chart.svg old.PNG plots"},
        {{"--chart", "pl"}, "plots"},
    };
    for (const auto& [words, expected] : cases)
        EXPECT_EQ(Complete(words), expected) << ::testing::PrintToString(words);
}

}  // namespace
