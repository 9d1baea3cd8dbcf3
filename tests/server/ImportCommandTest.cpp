// import FILE... over every kind of block a results file holds, damaged
// ones among them, and over the tool's JSON files: what can be read is
// stored once, what cannot is named.
#include "StoreBackends.h"

#include "results/ResultsWriter.h"
#include "server/ImportCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The program's name decides the build that is stored: this one, without a suffix, is expected as
// x86-64, the one ending in -i386 below as i386.
constexpr const char* Header = "[12/25/26 16:19:56] Running \"strlcomp-bench\" benchmark version 0.2.0 with compiler "
                               "settings: \"A- S- O+\".\r\n";
// The time differs from the benchmark header's, so a run stored with the wrong block's date would
// be noticed.
constexpr const char* ValidationHeader = "[12/25/26 16:20:16] Running \"strlcomp-bench-i386\" validation version 0.2.0 "
                                         "with compiler settings: \"A- S- O+\".\r\n";
// The second line of a block. What is stored of it is the system between its quotes and the
// processor up to the closing parenthesis, without clock, cores or instruction sets.
constexpr const char* Machine = "OS: \"Debian GNU/Linux 12 (Linux.6.1.0) #1\". CPU :\"AMD EPYC (AuthenticAMD, type "
                                "0, family 0BF, model 02, stepping 1), 2596.1 MHz, 15 CPU cores / AMD MMX SSE\".\r\n";

// Every kind of block and line, in the file's line order (line numbers in
// the comments), with three damaged blocks between sound ones.
std::string ResultsFile()
{
    return std::string(Header) + Machine +                                        // 1-2
           "StrLComp_RTL_a\t0\t100\t200\t300\t600\r\n"                              // 3
           "StrLComp_RTL_b\t4\tFailed\t9999\t9999\t9999\r\n"                        // 4
           "StrLComp_RTL_c\t8\r\n"                                                 // 5: Align Check
           "StrLComp_RTL_d\tC\tPassed\r\n"                                         // 6
           "\r\n" +
           Header + Machine +                                                      // 8-9
           "StrLComp_RTL_a\t0\t100\t200\t300\t601\r\n"                              // 10
           "\r\n" +
           Header +                                                                // 12: no second line
           "StrLComp_RTL_a\t0\t1\t2\t3\t6\r\n"
           "\r\n" +
           ValidationHeader + Machine +                                            // 15-16
           "StrLComp_XQZ_a\t0\tPassed\r\n"
           "StrLComp_XQZ_b\t4\tFailed\r\n"
           "\r\n"
           "stray text between the blocks\r\n"                                     // 20
           "\r\n" +
           ValidationHeader + Machine + "StrLComp_XQZ_a\t0\tMaybe\r\n"              // 22-24
           "\r\n" +
           ValidationHeader + Machine + "StrLComp_\xE9t\xE9\t0\tPassed\r\n"        // 26-28: Latin-1
           "\r\n";
}

// Runs every test once for each type in Backends, so the same results are demanded of each
// database. The tests reach these members through this->, because the base class depends on the
// template parameter.
template <typename Backend>
class ImportCommandTest : public testing::Test {
protected:
    // Must stay above Store: members are built in order and destroyed in reverse, so the database
    // exists before the connection and outlasts it.
    Backend Place;
    TemporaryFolder Files{"strlcomp-import"};
    std::unique_ptr<ResultsStore> Store = std::make_unique<ResultsStore>(Place.Connect());

    // Returns the full path, which is also how the command names the file in its messages. A
    // second file of the same name replaces the first.
    std::string Write(const std::string& name, const std::string& content)
    {
        const std::string path = Files.Path() + "/" + name;
        // Binary mode keeps the bytes as given, line ends included. The stream is a temporary, so
        // the file is closed and complete once this statement ends.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // Replaces out and err on each call, so a test that imports twice sees only the messages of
    // the latest import. The status is 1 as soon as anything was left out, even if other runs were
    // stored.
    int Import(const std::vector<std::string>& files, std::string& out, std::string& err)
    {
        std::ostringstream outText, errText;
        const int status = ImportCommand(*Store, files, outText, errText);
        out = outText.str();
        err = errText.str();
        return status;
    }
    // A table's name can't be passed as a query parameter, so it is joined into the text; the
    // callers give literals only. COUNT(*) gives one row even for an empty table, so front() has
    // something to return.
    int64_t Count(const std::string& table)
    {
        return SqlInteger(Store->Query("SELECT COUNT(*) FROM " + table).front().front());
    }
};

TYPED_TEST_SUITE(ImportCommandTest, Backends, BackendNames);

// Follows one file from its blocks to the rows of runs, machines and lines, then imports it twice
// more to show that nothing is stored again.
TYPED_TEST(ImportCommandTest, StoresEverySoundBlockOnceAndNamesTheDamagedOnes)
{
    // The tag and target class expected below stand in this file name and nowhere in the text of
    // the blocks.
    const std::string file = this->Write("StrLComp_0.2.0_Benchmark_Blended_SSE2_AMD_F26_M2.txt", ResultsFile());
    std::string out, err;
    EXPECT_EQ(this->Import({file}, out, err), 1);
    EXPECT_EQ(out, file + ": 2 runs stored, 0 stored before, 5 left out\n");
    EXPECT_EQ(err, file + ", line 10: the total is not the sum of the three times; the block of line 8 is left out\n" +
                       file + ", line 13: the block header has no second line\n" + file +
                       ", line 20: a line outside the blocks that is no block header\n" + file +
                       ", line 24: a line that is no report line of a validation; the block of line 22 is left out\n" + file +
                       ", line 26: the block holds bytes that are not UTF-8 text; it is left out\n");

    // Sorting by kind puts the benchmark before the validation, so the result can be compared as a
    // whole.
    const auto runs = this->Store->Query(
        "SELECT kind, build, version, compiler_settings, run_date, source, run_id, m.tag, m.target_class, m.cpu, m.os "
        "FROM runs JOIN machines m ON m.machine_key = runs.machine_key ORDER BY kind");
    const SqlRow machine = {"Blended_SSE2_AMD_F26_M2", "Blended_SSE2",
                            "AMD EPYC (AuthenticAMD, type 0, family 0BF, model 02, stepping 1)",
                            "Debian GNU/Linux 12 (Linux.6.1.0) #1"};
    // The last value is the run_id, which is null because a block of a results file carries none.
    SqlRow benchmark = {"benchmark", "x86-64", "0.2.0", "A- S- O+", "12/25/26 16:19:56", "results file", {}};
    SqlRow validation = {"validation", "i386", "0.2.0", "A- S- O+", "12/25/26 16:20:16", "results file", {}};
    benchmark.insert(benchmark.end(), machine.begin(), machine.end());
    validation.insert(validation.end(), machine.begin(), machine.end());
    EXPECT_EQ(runs, (std::vector<SqlRow>{benchmark, validation}));
    // Both blocks name the same machine, so they share one row.
    EXPECT_EQ(this->Count("machines"), 1);

    const auto lines = this->Store->Query(
        "SELECT l.line_number, candidate, digit, verdict, time1, time2, time3, total FROM lines l "
        "JOIN runs r ON r.run_key = l.run_key ORDER BY r.kind, l.line_number");
    // Lines keep their position in the block: the Align Check line is the third and gets no row,
    // so the numbers go from 2 to 4. The 9999 in a failed line's columns is no time and is stored
    // as null.
    EXPECT_EQ(lines, (std::vector<SqlRow>{
                         {int64_t{1}, "StrLComp_RTL_a", "0", "Timed", int64_t{100}, int64_t{200}, int64_t{300},
                          int64_t{600}},
                         {int64_t{2}, "StrLComp_RTL_b", "4", "Failed", {}, {}, {}, {}},
                         {int64_t{4}, "StrLComp_RTL_d", "C", "Passed", {}, {}, {}, {}},
                         {int64_t{1}, "StrLComp_XQZ_a", "0", "Passed", {}, {}, {}, {}},
                         {int64_t{2}, "StrLComp_XQZ_b", "4", "Failed", {}, {}, {}, {}},
                     }));
    // The block's text, Align Check's line with it, is kept as it was read.
    const auto text = this->Store->Query("SELECT source_text FROM runs WHERE kind = $1", {std::string("benchmark")});
    // The search text ends in a bare \n and would not match after a \r, so the stored text has its
    // line ends unified.
    EXPECT_NE(SqlText(text.front().front()).find("StrLComp_RTL_c\t8\n"), std::string::npos);

    // Again, and from a copy with other line ends: the same blocks.
    std::string copy = ResultsFile();
    // Each pass shortens one line end, and the loop stops when no pair is left.
    for (std::size_t at; (at = copy.find("\r\n")) != std::string::npos;)
        copy.replace(at, 2, "\n");
    const std::string other = this->Write("copied.txt", copy);
    // Still 1, since the damaged blocks are left out again. Neither the other file name nor the
    // other line ends make a known block count as new.
    EXPECT_EQ(this->Import({file, other}, out, err), 1);
    EXPECT_EQ(out, file + ": 0 runs stored, 2 stored before, 5 left out\n" + other +
                       ": 0 runs stored, 2 stored before, 5 left out\n");
    EXPECT_EQ(this->Count("runs"), 2);
    EXPECT_EQ(this->Count("lines"), 5);
}

// Runs from JSON are recognised by their run id. The other files show that one refusal doesn't
// stop the files after it.
TYPED_TEST(ImportCommandTest, StoresTheToolsJsonOnceByItsRunIdAndRefusesWhatIsNotOurs)
{
    ResultsContext context;
    context.RunId = "0b7e5f43-8a53-4b1e-9d3c-2f4a6b8c1d2e";
    context.IsoDateTime = "2026-12-22T05:23:02+00:00";
    context.Version = "0.2.0";
    context.Build = "x86-64";
    context.MachineTag = "Yonah";
    context.TargetClass = "Yonah";
    const std::string json = this->Write(
        "batch.json", WrittenText(JsonResultsWriter(), context, {ValidationRecord("StrLComp_RTL_a", "0", 0, true)}));
    // The run_id is wrong as well, but the message expected is about the schema version, which is
    // therefore checked first.
    const std::string damaged = this->Write("damaged.json", "{\"context\": {\"run_id\": 5}}");
    const std::string missing = this->Files.Path() + "/missing.txt";
    const std::string empty = this->Write("empty.txt", "");
    // The length is given because the NUL would otherwise end the string after its first
    // character. The file begins with a bracket, as a block header does.
    const std::string binary = this->Write("binary.txt", std::string("[\0\1", 3));

    std::string out, err;
    // The same JSON file stands first and last, so the second reading meets a run stored by this
    // very command.
    EXPECT_EQ(this->Import({json, damaged, missing, empty, binary, json}, out, err), 1);
    EXPECT_EQ(out, json + ": 1 run stored, 0 stored before, 0 left out\n" + damaged +
                       ": 0 runs stored, 0 stored before, 1 left out\n" + missing +
                       ": 0 runs stored, 0 stored before, 1 left out\n" + empty +
                       ": 0 runs stored, 0 stored before, 1 left out\n" + binary +
                       ": 0 runs stored, 0 stored before, 1 left out\n" + json +
                       ": 0 runs stored, 1 stored before, 0 left out\n");
    EXPECT_EQ(err, damaged + ": refused: context.schema_version: missing\n" + missing + ": no such file\n" + empty +
                       ": empty\n" + binary + ": not a results file: it holds binary data\n");
    // The key of a JSON run is its run id, unchanged.
    EXPECT_EQ(this->Store->Query("SELECT run_key, kind, source FROM runs"),
              (std::vector<SqlRow>{{context.RunId, "validation", "json"}}));

    // A run that was stored before is no failure: the status is 0 although nothing new came in.
    EXPECT_EQ(this->Import({json}, out, err), 0);
    EXPECT_EQ(err, "");
}

}  // namespace
