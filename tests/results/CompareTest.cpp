// --compare: totals of several machines' results files and JSON files in
// one table, and every kind of input it must keep out, named with the reason.
#include "results/CompareCommand.h"
#include "results/ComparedResults.h"
#include "results/ComparisonTable.h"
#include "results/ResultsWriter.h"
#include "tests/results/KnownRuns.h"
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdlib.h>

namespace {

const std::string Header1 = "[12/22/26 05:23:02] Running \"strlcomp-bench\" benchmark version 0.2.0 with compiler "
                            "settings: \"A- S- O+\".";
const std::string Header2 = "OS: \"Debian GNU/Linux 12\". CPU :\"Some CPU, 2993.1 MHz / Intel MMX SSE SSE2\".";

std::string Block(const std::vector<std::string>& lines)
{
    std::string block = Header1 + "\r\n" + Header2 + "\r\n";
    for (const std::string& line : lines)
        block += line + "\r\n";
    return block + "\r\n";
}

std::string Line(const std::string& name, uint32_t t1, uint32_t t2, uint32_t t3)
{
    return name + "\t4\t" + std::to_string(t1) + "\t" + std::to_string(t2) + "\t" + std::to_string(t3) + "\t" +
           std::to_string(t1 + t2 + t3);
}

class CompareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/strlcomp-compare-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }
    std::string Write(const std::string& name, const std::string& content)
    {
        const std::string path = (Folder / name).string();
        WriteWholeFile(path, content);
        return path;
    }
    std::filesystem::path Folder;
};

// Yonah ran twice; AMD_64 once, without _c but with _d.
TEST_F(CompareTest, TwoMachinesTotalsTiesAndACandidateOnOneMachineOnly)
{
    const std::string yonah = Write("StrLComp_0.2.0_Benchmark_Yonah.txt",
                                    Block({Line("Fast_a", 100, 100, 100), Line("Slow_b", 300, 300, 300),
                                           Line("Tie_c", 200, 200, 200), Line("Even_e", 200, 200, 200),
                                           "Fast_a\t4\tPassed", "Slow_b\t4\tFailed\t9999\t9999\t9999"}) +
                                        Block({Line("Fast_a", 110, 100, 100), Line("Slow_b", 300, 300, 330),
                                               Line("Tie_c", 200, 200, 200), Line("Even_e", 200, 200, 200),
                                               "Tie_c\t8"}));
    const std::string amd = Write("StrLComp_0.2.0_Benchmark_AMD_64.txt",
                                  Block({Line("Slow_b", 200, 200, 200), Line("Fast_a", 150, 150, 150),
                                         Line("Only_d", 1, 1, 1), Line("Even_e", 200, 200, 200)}));

    std::vector<ComparedSource> sources;
    for (const std::string& file : {yonah, amd}) {
        const ComparedInput input = ReadComparedFile(file, "0.2.0");
        ASSERT_TRUE(input.Read) << ProblemText(input.Problem);
        sources.push_back(input.Source);
    }
    const Comparison comparison = CompareSources(sources);
    EXPECT_EQ(comparison.Columns, (std::vector<std::string>{"Yonah", "AMD_64"}));

    const struct {
        std::string Candidate;
        int Counts[2];
        double Totals[2];
        double Spreads[2];
    } expected[] = {
        {"Fast_a", {2, 1}, {305, 450}, {10, 0}},
        {"Even_e", {2, 1}, {600, 600}, {0, 0}},
        {"Tie_c", {2, 0}, {600, 0}, {0, 0}},
        {"Slow_b", {2, 1}, {915, 600}, {30, 0}},
        {"Only_d", {0, 1}, {0, 3}, {0, 0}},
    };
    ASSERT_EQ(comparison.Rows.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].Candidate);
        const ComparedRow& row = comparison.Rows[i];
        EXPECT_EQ(row.Candidate, expected[i].Candidate);
        for (std::size_t column = 0; column < 2; ++column) {
            EXPECT_EQ(row.Cells[column].Count, expected[i].Counts[column]);
            EXPECT_EQ(row.Cells[column].Total, expected[i].Totals[column]);
            EXPECT_EQ(row.Cells[column].Spread, expected[i].Spreads[column]);
        }
    }

    EXPECT_EQ(ComparisonText(comparison, ComparisonFormat::Markdown),
              "| candidate | Yonah | AMD_64 | AMD_64 / Yonah |\n"
              "| --- | ---: | ---: | ---: |\n"
              "| Fast_a | 305 | 450 | 1.475 |\n"
              "| Even_e | 600 | 600 | 1.000 |\n"
              "| Tie_c | 600 | - | - |\n"
              "| Slow_b | 915 | 600 | 0.656 |\n"
              "| Only_d | - | 3 | - |\n"
              "\n~ the spread of repeated totals is larger than the difference: it may be noise\n");
    EXPECT_TRUE(ComparisonText(comparison, ComparisonFormat::Csv)
                    .starts_with("candidate,Yonah,AMD_64,AMD_64 / Yonah\r\nFast_a,305,450,1.475\r\n"
                                 "Even_e,600,600,1.000\r\nTie_c,600,,\r\n"));
}

TEST_F(CompareTest, ADifferenceWithinTheSpreadIsMarked)
{
    ComparedSource first{"a.txt", "Yonah", {{"A", 100}, {"A", 140}, {"A", 120}, {"B", 200}}};
    ComparedSource second{"b.txt", "Yonah", {{"A", 130}, {"B", 260}, {"B", 300}}};
    const Comparison comparison = CompareSources({first, second});
    // Two files of one machine: each keeps its own column.
    EXPECT_EQ(comparison.Columns, (std::vector<std::string>{"Yonah (a.txt)", "Yonah (b.txt)"}));
    ASSERT_EQ(comparison.Rows.size(), 2u);
    // A: 120 (spread 40) against 130: within the spread.
    EXPECT_TRUE(WithinSpread(comparison.Rows[0], 1));
    // B: 200 against 280 (spread 40): a real difference.
    EXPECT_FALSE(WithinSpread(comparison.Rows[1], 1));
    const std::string table = ComparisonText(comparison, ComparisonFormat::Markdown);
    EXPECT_NE(table.find("| A | 120 | 130 | 1.083~ |"), std::string::npos) << table;
    EXPECT_NE(table.find("| B | 200 | 280 | 1.400 |"), std::string::npos) << table;

    const std::string json = ComparisonText(comparison, ComparisonFormat::Json);
    EXPECT_NE(json.find("\"within_spread\": true"), std::string::npos) << json;
}

TEST_F(CompareTest, OurJsonFilesAreReadWithTheirMachineTag)
{
    JsonResultsWriter writer;
    ResultsContext context;
    context.Version = "0.2.0";
    context.MachineTag = "Presler";
    const std::string file = (Folder / "run.json").string();
    writer.Write(file, context,
                 {KnownBenchmarkRecord("A", "0"), FailedBenchmarkRecord("B", "4", 0), KnownBenchmarkRecord("A", "0", 2),
                  ValidationRecord("C", "8", 0, true)});
    const ComparedInput input = ReadComparedFile(file, "0.2.0");
    ASSERT_TRUE(input.Read) << ProblemText(input.Problem);
    EXPECT_EQ(input.Source.Label, "Presler");
    using Totals = std::vector<std::pair<std::string, double>>;
    EXPECT_EQ(input.Source.Totals, (Totals{{"A", 3142}, {"A", 6284}}));
}

TEST_F(CompareTest, InputThatCannotBeReadForCertainIsNamedWithTheReason)
{
    const std::string fine = Block({Line("A_a", 1, 2, 3)});
    const struct {
        std::string Content;
        std::string Problem;
    } cases[] = {
        {"", "x: empty"},
        {std::string("\x7f" "ELF\0\0", 6), "x: not a results file: it holds binary data"},
        {"just some notes\r\n", "x, line 1: not a results file: no block header"},
        {fine + "A_a\t4\t1\t2\t3\t6\r\n", "x, line 5: a line outside the blocks that is no block header"},
        {Block({Line("A_a", 1, 2, 3), "A_a\t4\t1\t2\t3\t7"}), "x, line 4: the total is not the sum of the three times"},
        {Block({Line("A_a", 1, 2, 3), "Ovf\t0\t4294967295\t1\t0\t0"}),
         "x, line 4: the total is not the sum of the three times"},
        {Block({"A_a\t4\t1\t2\tthree\t6"}), "x, line 3: a line that is no report line of a benchmark"},
        {Block({"A_a\t4\t1\t2\t3\t4294967302"}), "x, line 3: a line that is no report line of a benchmark"},
        {fine + Header1 + "\r\n", "x, line 6: the block header has no second line"},
        {fine + "[12/22/26 05:23:02] Running \"strlcomp-bench\" benchmark version 0.3.0 with compiler settings: "
                "\"A- S- O+\".\r\n" + Header2 + "\r\n",
         "x, line 5: results of version 0.3.0, not of version 0.2.0"},
        {"[12/22/26 05:23:02] Running \"strlcomp-bench\" validation version 0.2.0 with compiler settings: "
         "\"A- S- O+\".\r\n" + Header2 + "\r\nA_a\t4\tPassed\r\n\r\n",
         "x, line 1: validation results, which have no totals to compare"},
        {Block({"A_a\t4\tFailed\t9999\t9999\t9999"}), "x: holds no benchmark totals"},
        {"{\"context\": {\"version\": \"0.2.0\"", "x: damaged JSON: "},
        {R"({"context": {"version": 1e99999}})", "x: damaged JSON: "},
        {"[1, 2]", "x: not a JSON file of benchmark results"},
        {R"({"context": {"library_build_type": "release"}, "benchmarks": []})",
         "x: a JSON file of another tool: its context has no version and machine tag of ours"},
        {R"({"context": {"version": "0.1.0", "machine_tag": "Yonah"}, "benchmarks": []})",
         "x: results of version 0.1.0, not of version 0.2.0"},
        {R"({"context": {"version": "0.2.0", "machine_tag": "Yonah"}, "benchmarks": [{"name": "A/Benchmark1",
            "run_type": "iteration", "repetition_index": 0}, 7]})",
         "x, benchmark entry 1: a benchmark entry without its candidate and total"},
        {R"({"context": {"version": "0.2.0", "machine_tag": "Yonah"}, "benchmarks": [7]})",
         "x, benchmark entry 1: a benchmark entry that is no object"},
        {std::string(MaxComparedFileBytes + 1, '\n'), "x: too large to be results (the limit is 16 MiB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Problem);
        const ComparedInput input = ReadComparedText("x", c.Content, "0.2.0");
        EXPECT_FALSE(input.Read);
        EXPECT_TRUE(ProblemText(input.Problem).starts_with(c.Problem)) << "actual: " << ProblemText(input.Problem);
    }
    EXPECT_TRUE(ReadComparedText("x", fine, "0.2.0").Read) << ProblemText(ReadComparedText("x", fine, "0.2.0").Problem);
}

TEST_F(CompareTest, TheCommandPrintsWhatItReadAndNamesWhatItSkipped)
{
    const std::string good = Write("good.txt", Block({Line("A_a", 1, 2, 3)}));
    const std::string bad = Write("bad.json", "{");
    const std::string missing = (Folder / "missing.txt").string();
    const struct {
        std::vector<std::string> Files;
        std::string Format;
        int ExitCode;
        std::string Output;
        std::vector<std::string> Errors;
    } cases[] = {
        {{good}, "csv", 0, "candidate," + good + "\r\nA_a,6\r\n", {}},
        {{good, bad, missing}, "", 1, "| A_a | 6 |", {bad + ": damaged JSON", missing + ": no such file"}},
        {{bad}, "json", 1, "", {bad + ": damaged JSON", "no file to compare could be read"}},
        {{good}, "html", 2, "", {"--format takes markdown, csv or json, not \"html\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Format);
        std::ostringstream out, errors;
        EXPECT_EQ(RunComparison(c.Files, c.Format, "0.2.0", out, errors), c.ExitCode);
        EXPECT_NE(out.str().find(c.Output), std::string::npos) << out.str();
        for (const std::string& error : c.Errors)
            EXPECT_NE(errors.str().find(error), std::string::npos) << errors.str();
        if (c.Errors.empty()) {
            EXPECT_EQ(errors.str(), "");
        }
    }
}

}  // namespace
