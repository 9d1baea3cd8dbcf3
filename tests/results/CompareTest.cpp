// --compare: totals of several machines' results files and JSON files in
// one table, and every kind of input it must keep out, named with the reason.
#include "results/CompareCommand.h"
#include "results/ComparedResults.h"
#include "results/ComparisonTable.h"
#include "results/ResultsWriter.h"
#include "tests/results/KnownRuns.h"
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <stdlib.h>

namespace {

// A block opens with two header lines. This first one supplies the date, the version and the
// executable's name, and all three come back in the results: the date in the column label, the
// version in the note on differing versions, and the name in the build part of the label.
const std::string Header1 = "[12/22/26 05:23:02] Running \"strlcomp-bench\" benchmark version 0.2.0 with compiler "
                            "settings: \"A- S- O+\".";
// The CPU's name up to the first comma becomes the machine in a column label when the file's name
// tells none: good.txt gives "Some CPU x86-64 12/22/26", while a name ending in
// _Benchmark_Yonah.txt gives "Yonah x86-64 12/22/26".
const std::string Header2 = "OS: \"Debian GNU/Linux 12\". CPU :\"Some CPU, 2993.1 MHz / Intel MMX SSE SSE2\".";

std::string Block(const std::vector<std::string>& lines)
{
    std::string block = Header1 + "\r\n" + Header2 + "\r\n";
    for (const std::string& line : lines)
        block += line + "\r\n";
    return block + "\r\n";
}

// The last field is worked out from the three times, so a line made here always agrees with its
// own total as long as the sum fits 32 bits. Lines with a wrong, missing or oversized figure are
// therefore spelled out by hand in the tests.
std::string Line(const std::string& name, uint32_t t1, uint32_t t2, uint32_t t3)
{
    return name + "\t4\t" + std::to_string(t1) + "\t" + std::to_string(t2) + "\t" + std::to_string(t3) + "\t" +
           std::to_string(t1 + t2 + t3);
}

class CompareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so the name has to be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/strlcomp-compare-XXXXXX";
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test goes on to
        // write its files without a folder.
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }
    // Answers the full path, because the problems, and the labels of files that would otherwise
    // look alike, quote the path as it was given.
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
    // Two blocks of one machine make one column. Fast_a totals 300 and 310, which gives 305 with a
    // spread of 10; Slow_b totals 900 and 930, which gives 915 with a spread of 30. The Passed
    // line adds nothing, the Failed line adds one failure and no total in spite of the figures
    // behind it, and "Tie_c\t8" has no figures, so the count of Tie_c stays 2.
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
        const ComparedInput input = ReadComparedFile(file);
        // The message after << is evaluated only when the assertion fails, which is when Problems
        // has a front element to show.
        ASSERT_TRUE(input.Problems.empty()) << ProblemText(input.Problems.front());
        ASSERT_EQ(input.Sources.size(), 1u);
        sources.push_back(input.Sources.front());
    }
    // The last argument is the version of the comparing program. It equals the version in both
    // files, so the expected text below has no note on differing versions.
    const Comparison comparison = CompareSources(sources, "0.2.0");
    // Named by the machine and the date of the blocks.
    EXPECT_EQ(comparison.Columns, (std::vector<std::string>{"Yonah x86-64 12/22/26", "AMD_64 x86-64 12/22/26"}));

    // The rows are in the expected order: rising totals of the first column, then the candidates
    // which that column lacks. Even_e and Tie_c tie at 600 and come out in this order although the
    // file lists Tie_c first. A count of 0 marks a cell without a total; its total and spread are
    // then 0 as well.
    const struct {
        std::string Candidate;
        int Counts[2];
        double Totals[2];
        double Spreads[2];
        int Failed[2];
    } expected[] = {
        {"Fast_a", {2, 1}, {305, 450}, {10, 0}, {0, 0}},
        {"Even_e", {2, 1}, {600, 600}, {0, 0}, {0, 0}},
        {"Tie_c", {2, 0}, {600, 0}, {0, 0}, {0, 0}},
        {"Slow_b", {2, 1}, {915, 600}, {30, 0}, {1, 0}},
        {"Only_d", {0, 1}, {0, 3}, {0, 0}, {0, 0}},
    };
    // Fatal, because the loop indexes Rows by the positions of the expected table.
    ASSERT_EQ(comparison.Rows.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].Candidate);
        const ComparedRow& row = comparison.Rows[i];
        EXPECT_EQ(row.Candidate, expected[i].Candidate);
        for (std::size_t column = 0; column < 2; ++column) {
            EXPECT_EQ(row.Cells[column].Count, expected[i].Counts[column]);
            EXPECT_EQ(row.Cells[column].Total, expected[i].Totals[column]);
            EXPECT_EQ(row.Cells[column].Spread, expected[i].Spreads[column]);
            EXPECT_EQ(row.Cells[column].Failed, expected[i].Failed[column]);
        }
    }

    // The ratio divides the later column by the first: 450 / 305 is 1.475 and 600 / 915 is 0.656.
    // It needs a total on both sides, so Tie_c and Only_d get a dash. No ratio carries the ~ mark,
    // since Fast_a's spread of 10 is far below its difference of 145, yet the line that explains
    // the mark is still printed.
    EXPECT_EQ(ComparisonText(comparison, ComparisonFormat::Markdown),
              "| candidate | Yonah x86-64 12/22/26 | AMD_64 x86-64 12/22/26 | AMD_64 x86-64 12/22/26 / Yonah x86-64 12/22/26 |\n"
              "| --- | ---: | ---: | ---: |\n"
              "| Fast_a | 305 | 450 | 1.475 |\n"
              "| Even_e | 600 | 600 | 1.000 |\n"
              "| Tie_c | 600 | - | - |\n"
              "| Slow_b | 915 (1 failed) | 600 | 0.656 |\n"
              "| Only_d | - | 3 | - |\n"
              "\n~ the spread of repeated totals is larger than the difference: it may be noise\n"
              "results files do not tell quick runs (STRLCOMP_BENCHMARK_REPETITIONS) from real ones: their totals "
              "are taken as real\n"
              "failed: the candidate failed its benchmark or validation there; a failure has no time\n");
    // Each figure and mark in a column of its own.
    EXPECT_TRUE(ComparisonText(comparison, ComparisonFormat::Csv)
                    .starts_with("candidate,Yonah x86-64 12/22/26,Yonah x86-64 12/22/26 spread,Yonah x86-64 12/22/26 count,"
                                 "Yonah x86-64 12/22/26 disturbed,Yonah x86-64 12/22/26 failed,AMD_64 x86-64 12/22/26,"
                                 "AMD_64 x86-64 12/22/26 spread,AMD_64 x86-64 12/22/26 count,AMD_64 x86-64 12/22/26 disturbed,"
                                 "AMD_64 x86-64 12/22/26 failed,AMD_64 x86-64 12/22/26 / Yonah x86-64 12/22/26,"
                                 "AMD_64 x86-64 12/22/26 / Yonah x86-64 12/22/26 within spread\r\n"
                                 "Fast_a,305,10,2,0,0,450,0,1,0,0,1.475,0\r\n"))
        << ComparisonText(comparison, ComparisonFormat::Csv);
}

TEST_F(CompareTest, ADifferenceWithinTheSpreadIsMarked)
{
    // The sources are built by hand as file, label and totals. A's totals 100, 140 and 120 give
    // 120, which is both their mean and their median, with a spread of 140 - 100 = 40. The single
    // totals, A's 130 and B's 200, have no spread of their own.
    ComparedSource first{"a.txt", "Yonah", {{"A", 100}, {"A", 140}, {"A", 120}, {"B", 200}}};
    ComparedSource second{"b.txt", "Yonah", {{"A", 130}, {"B", 260}, {"B", 300}}};
    // The labels are equal, so the comparison has to add the file names to keep the columns apart.
    // Merging them would mix the two runs and leave no ratio to check.
    const Comparison comparison = CompareSources({first, second});
    // Two files of one machine: each keeps its own column.
    EXPECT_EQ(comparison.Columns, (std::vector<std::string>{"Yonah (a.txt)", "Yonah (b.txt)"}));
    ASSERT_EQ(comparison.Rows.size(), 2u);
    // A: 120 (spread 40) against 130: within the spread.
    EXPECT_TRUE(WithinSpread(comparison.Rows[0], 1));
    // B: 200 against 280 (spread 40): a real difference.
    EXPECT_FALSE(WithinSpread(comparison.Rows[1], 1));
    // The mark is attached to the ratio itself: 130 / 120 prints as 1.083~, while 280 / 200 prints
    // as a plain 1.400.
    const std::string table = ComparisonText(comparison, ComparisonFormat::Markdown);
    EXPECT_NE(table.find("| A | 120 | 130 | 1.083~ |"), std::string::npos) << table;
    EXPECT_NE(table.find("| B | 200 | 280 | 1.400 |"), std::string::npos) << table;

    // JSON carries the mark as a boolean of its own, so the ratio beside it can stay a number.
    const std::string json = ComparisonText(comparison, ComparisonFormat::Json);
    EXPECT_NE(json.find("\"within_spread\": true"), std::string::npos) << json;
}

TEST_F(CompareTest, OurJsonFilesAreReadWithTheirMachineTag)
{
    JsonResultsWriter writer;
    ResultsContext context;
    // Only the version and the machine tag are set. With no date or build given, the label read
    // back is the bare tag, unlike the labels of the dated and build-named JSON files in the tests
    // below.
    context.Version = "0.2.0";
    context.MachineTag = "Presler";
    const std::string file = (Folder / "run.json").string();
    // The five records cover what the reader must tell apart: two timed runs of A, the second at
    // twice the times, a failed benchmark, a passed validation and a failed one. Only the timed
    // runs yield totals, 3142 and 6284, kept separate and in file order. B and D become failures,
    // and C leaves no trace.
    SaveResultsFile(file, writer, context,
                 {KnownBenchmarkRecord("A", "0"), FailedBenchmarkRecord("B", "4", 0), KnownBenchmarkRecord("A", "0", 2),
                  ValidationRecord("C", "8", 0, true), ValidationRecord("D", "C", 0, false)});
    const ComparedInput input = ReadComparedFile(file);
    ASSERT_TRUE(input.Read()) << ProblemText(input.Problems.front());
    ASSERT_EQ(input.Sources.size(), 1u);
    const ComparedSource& source = input.Sources.front();
    EXPECT_EQ(source.Label, "Presler");
    EXPECT_EQ(source.Version, "0.2.0");
    EXPECT_EQ(source.Kind, RunKind::Real);
    using Totals = std::vector<std::pair<std::string, double>>;
    EXPECT_EQ(source.Totals, (Totals{{"A", 3142}, {"A", 6284}}));
    EXPECT_EQ(source.Failures, (std::vector<std::string>{"B", "D"}));
    EXPECT_TRUE(source.DisturbedTotals.empty());
}

TEST_F(CompareTest, InputThatCannotBeReadForCertainIsNamedWithTheReason)
{
    const std::string fine = Block({Line("A_a", 1, 2, 3)});
    // Two cases guard against 32-bit arithmetic. 4294967295 + 1 wraps to 0, so the stated total 0
    // would look right unless the sum is wider; 4294967302 is 2^32 + 6, so cutting it to 32 bits
    // would give the correct 6. The binary case passes its length of 6 because the text contains
    // zero bytes, and its literal is split after \x7f because the E would otherwise be read as
    // another hex digit.
    const struct {
        std::string Content;
        std::string Problem;
        // A bad line costs its whole block: with one good and one bad report line in the same
        // block nothing is left to read, while trouble after a complete block leaves that block
        // usable.
        bool Read;  // what the rest of the file holds
    } cases[] = {
        {"", "x: empty", false},
        {std::string("\x7f" "ELF\0\0", 6), "x: not a results file: it holds binary data", false},
        {"just some notes\r\n", "x, line 1: not a results file: no block header", false},
        {fine + "A_a\t4\t1\t2\t3\t6\r\n", "x, line 5: a line outside the blocks that is no block header", true},
        {Block({Line("A_a", 1, 2, 3), "A_a\t4\t1\t2\t3\t7"}),
         "x, line 4: the total is not the sum of the three times; the block of line 1 is left out", false},
        {Block({Line("A_a", 1, 2, 3), "Ovf\t0\t4294967295\t1\t0\t0"}),
         "x, line 4: the total is not the sum of the three times", false},
        {Block({"A_a\t4\t1\t2\tthree\t6"}), "x, line 3: a line that is no report line of a benchmark", false},
        {Block({"A_a\t4\t1\t2\t3\t4294967302"}), "x, line 3: a line that is no report line of a benchmark", false},
        {fine + Header1 + "\r\n", "x, line 6: the block header has no second line", true},
        {"[12/22/26 05:23:02] Running \"strlcomp-bench\" validation version 0.2.0 with compiler settings: "
         "\"A- S- O+\".\r\n" + Header2 + "\r\nA_a\t4\tPassed\r\n\r\n",
         "x, line 1: validation results, which have no totals to compare", false},
        {"{\"context\": {\"version\": \"0.2.0\"", "x: damaged JSON: ", false},
        {R"({"context": {"version": 1e99999}})", "x: damaged JSON: ", false},
        {"[1, 2]", "x: not a JSON file of benchmark results", false},
        {R"({"context": {"library_build_type": "release"}, "benchmarks": []})",
         "x: a JSON file of another tool: its context has no version and machine tag of ours", false},
        {R"({"context": {"version": "0.1.0", "machine_tag": "Yonah"}, "benchmarks": []})",
         "x: holds no benchmark totals", false},
        {R"({"context": {"version": "0.2.0", "machine_tag": "Yonah"}, "benchmarks": [{"name": "A/Benchmark1",
            "run_type": "iteration", "repetition_index": 0, "candidate": "A", "total_time": 9.5}, 7]})",
         "x, benchmark entry 1: a benchmark entry without its candidate and total", false},
        {R"({"context": {"version": "0.2.0", "machine_tag": "Yonah"}, "benchmarks": [7]})",
         "x, benchmark entry 1: a benchmark entry that is no object", false},
        {std::string(MaxComparedFileBytes + 1, '\n'), "x: too large to be results (the limit is 16 MiB)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Problem);
        const ComparedInput input = ReadComparedText("x", c.Content);
        EXPECT_EQ(input.Read(), c.Read);
        ASSERT_FALSE(input.Problems.empty());
        // Only the beginning is compared, because text may follow it, such as the details after
        // "damaged JSON: " or the note that a block is left out.
        EXPECT_TRUE(ProblemText(input.Problems.front()).starts_with(c.Problem))
            << "actual: " << ProblemText(input.Problems.front());
    }
    // The counter-check: the good block alone raises no problem, so in the cases built on it the
    // problem comes from what was appended.
    EXPECT_TRUE(ReadComparedText("x", fine).Problems.empty());
}

// One file that joins the blocks of two machines, one of them damaged, saved
// by an editor with a byte-order mark; beside it a quick JSON file of
// another version, with a disturbed total written as 900.0 and a failure.
TEST_F(CompareTest, MachinesVersionsDamageQuickRunsAndVerdictsAreEachTold)
{
    // The date and the CPU are parameters because blocks are grouped by machine: equal CPU names
    // share a column, whose label then spans their dates.
    const auto header = [](const std::string& date, const std::string& cpu) {
        return "[" + date + " 05:23:02] Running \"strlcomp-bench\" benchmark version 0.2.0 with compiler "
               "settings: \"A- S- O+\".\r\nOS: \"Debian GNU/Linux 12\". CPU :\"" + cpu +
               ", 2993.1 MHz / Intel MMX SSE SSE2\".\r\n";
    };
    const std::string joined = Write(
        "joined.txt", "\xEF\xBB\xBF" + header("12/22/26", "Some CPU") + Line("Fast_a", 100, 100, 100) + "\r\n\r\n" +
                          header("12/23/26", "Other CPU") + Line("Fast_a", 200, 200, 200) + "\r\n\r\n" +
                          header("12/23/26", "Some CPU") + "Fast_a\t4\tgarbage\r\n\r\n" +
                          header("12/24/26", "Some CPU") + Line("Fast_a", 110, 100, 100) + "\r\n\r\n");
    const std::string quick = Write("quick.json", R"({"context": {"version": "0.3.0", "machine_tag": "Presler",
        "date": "2026-12-25T10:00:00+00:00", "quick_run": true},
      "benchmarks": [{"name": "Fast_a/Benchmark1", "run_type": "iteration", "repetition_index": 0,
        "candidate": "Fast_a", "total_time": 900.0, "report_line": 1, "kept_run": true, "disturbed": true}],
      "failed_benchmarks": [{"name": "Slow_b"}]})");

    std::ostringstream out, errors;
    // The exit code is 1 as soon as anything was skipped, even though the table is still printed
    // from the rest.
    EXPECT_EQ(RunComparison({joined, quick}, ComparisonFormat::Markdown, "0.2.0", out, errors), 1);
    EXPECT_EQ(errors.str(), "strlcomp-bench: skipped " + joined +
                                ", line 11: a line that is no report line of a benchmark; the block of line 9 is "
                                "left out\n");
    // Each ratio is taken against the first column: 600 / 305 is 1.967 and 900 / 305 is 2.951.
    // Slow_b shows "failed" where it failed and a dash where it was never run. The versions note
    // lists every column, including those that agree with this program.
    EXPECT_EQ(out.str(),
              "| candidate | Some CPU x86-64 12/22/26 to 12/24/26 | Other CPU x86-64 12/23/26 | Presler 2026-12-25 (quick) | "
              "Other CPU x86-64 12/23/26 / Some CPU x86-64 12/22/26 to 12/24/26 | "
              "Presler 2026-12-25 (quick) / Some CPU x86-64 12/22/26 to 12/24/26 |\n"
              "| --- | ---: | ---: | ---: | ---: | ---: |\n"
              "| Fast_a | 305 | 600 | 900! | 1.967 | 2.951 |\n"
              "| Slow_b | - | - | failed | - | - |\n"
              "\n~ the spread of repeated totals is larger than the difference: it may be noise\n"
              "the versions differ: Some CPU x86-64 12/22/26 to 12/24/26 is 0.2.0, Other CPU x86-64 12/23/26 is 0.2.0, "
              "Presler 2026-12-25 (quick) is 0.3.0 (this program is 0.2.0)\n"
              "(quick): timed with fewer repetitions (STRLCOMP_BENCHMARK_REPETITIONS), for testing the tool; its "
              "totals are not comparable with real ones\n"
              "results files do not tell quick runs (STRLCOMP_BENCHMARK_REPETITIONS) from real ones: their totals "
              "are taken as real\n"
              "! some of the totals were timed while disturbed (only JSON files tell)\n"
              "failed: the candidate failed its benchmark or validation there; a failure has no time\n");
}

// The two builds on one machine share its results file, and their blocks
// differ only in the executable's name: each build has its own column,
// named for it, as a JSON file's column is for the build it names.
TEST_F(CompareTest, EachBuildHasColumnsOfItsOwn)
{
    std::string i386 = Block({Line("A_a", 4, 5, 6)});
    // 16 is the length of the quoted name, quotes included, so exactly the name is exchanged and
    // the rest of the header stays the same.
    i386.replace(i386.find("\"strlcomp-bench\""), 16, "\"strlcomp-bench-i386\"");
    const ComparedInput text = ReadComparedText("x.txt", Block({Line("A_a", 1, 2, 3)}) + i386);
    const ComparedInput json = ReadComparedText("y.json", R"({"context": {"version": "0.2.0", "machine_tag": "Presler",
        "build": "i386"}, "benchmarks": [{"name": "A_a/Benchmark1", "run_type": "iteration",
        "repetition_index": 0, "candidate": "A_a", "total_time": 9, "report_line": 1}]})");
    std::vector<std::string> labels;
    for (const ComparedInput* input : {&text, &json})
        for (const ComparedSource& source : input->Sources)
            labels.push_back(source.Label);
    // Sources keep the order of the blocks in the file. The JSON label has no date because its
    // context gives none.
    EXPECT_EQ(labels, (std::vector<std::string>{"Some CPU x86-64 12/22/26", "Some CPU i386 12/22/26", "Presler i386"}));
}

TEST_F(CompareTest, AFileGivenTwiceHasTwoColumnsOfItsOwn)
{
    const std::string file = Write("StrLComp_0.2.0_Benchmark_Yonah.txt", Block({Line("A_a", 1, 2, 3)}));
    std::ostringstream out, errors;
    // Giving a file twice is no error: nothing is skipped, so the exit code is 0.
    EXPECT_EQ(RunComparison({file, file}, ComparisonFormat::Json, "0.2.0", out, errors), 0);
    const nlohmann::json table = nlohmann::json::parse(out.str());
    // The path is added first, as for any two equal labels; since the paths are equal too, the
    // second column also gets a number.
    EXPECT_EQ(table.at("columns"),
              nlohmann::json({"Yonah x86-64 12/22/26 (" + file + ")", "Yonah x86-64 12/22/26 (" + file + ") #2"}));
    EXPECT_EQ(table.at("rows")[0].at("cells")[1].at("ratio"), 1.0);
}

TEST_F(CompareTest, TheCommandPrintsWhatItReadAndNamesWhatItSkipped)
{
    const std::string good = Write("good.txt", Block({Line("A_a", 1, 2, 3)}));
    const std::string bad = Write("bad.json", "{");
    const std::string missing = (Folder / "missing.txt").string();
    // The notes go to the error stream for CSV, which keeps the output readable for other
    // programs. A successful run can therefore have text there, and only the exit code tells
    // success from failure. With one good file among bad ones the table is still printed, but the
    // code is 1.
    const struct {
        std::vector<std::string> Files;
        ComparisonFormat Format;
        int ExitCode;
        std::string Output;
        std::vector<std::string> Errors;
    } cases[] = {
        {{good},
         ComparisonFormat::Csv,
         0,
         "candidate,Some CPU x86-64 12/22/26,Some CPU x86-64 12/22/26 spread",
         {"strlcomp-bench: note: results files"}},
        {{good, bad, missing},
         ComparisonFormat::Markdown,
         1,
         "| A_a | 6 |",
         {bad + ": damaged JSON", missing + ": no such file"}},
        {{bad}, ComparisonFormat::Json, 1, "", {bad + ": damaged JSON", "no file to compare could be read"}},
    };
    for (const auto& c : cases) {
        // Each case uses a different format, so the format's number is enough to identify the case
        // that failed.
        SCOPED_TRACE(static_cast<int>(c.Format));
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
