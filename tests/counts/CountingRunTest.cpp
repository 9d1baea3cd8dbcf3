// --instructions as a user meets it: without valgrind, and counting a
// candidate whose cost is known instruction by instruction.
#include "benchmark/BenchStrings.h"
#include "candidates/RandomSource.h"
#include "counts/CountingPasses.h"
#include "counts/ReturnAtOnce.h"
#include "platform/CallgrindLaunch.h"
#include "platform/TemporaryFolder.h"
#include "tests/support/ToolRun.h"
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The tool with these parameters and PATH, run in `folder`.
ToolResult RunWithPath(const std::string& folder, const std::vector<std::string>& parameters, const std::string& path)
{
    ToolStart start;
    start.Parameters = parameters;
    start.Environment = {{"PATH", path}};
    return RunTool(folder, start);
}

TEST(Valgrind, IsFoundOnlyAsAnExecutableFileOnThePath)
{
    TemporaryFolder folder("valgrind-path");
    const std::string plain = folder.Path() + "/plain";
    const std::string runnable = folder.Path() + "/runnable";
    ::mkdir(plain.c_str(), 0755);
    ::mkdir(runnable.c_str(), 0755);
    // A file made by ofstream has no execute permission, so the two candidates differ in mode as
    // well as in folder.
    std::ofstream(plain + "/valgrind") << "not runnable";
    std::ofstream(runnable + "/valgrind") << "#!/bin/sh\n";
    ::chmod((runnable + "/valgrind").c_str(), 0755);
    // The plain folder comes first, so the search has to pass over a file of the right name that
    // cannot be run and go on to the next folder.
    EXPECT_EQ(FindValgrind(plain + ":" + runnable), runnable + "/valgrind");
    EXPECT_EQ(FindValgrind(plain), "");
    EXPECT_EQ(FindValgrind(""), "");
    ::unlink((plain + "/valgrind").c_str());
    ::unlink((runnable + "/valgrind").c_str());
    ::rmdir(plain.c_str());
    ::rmdir(runnable.c_str());
}

TEST(Valgrind, AbsentOrMisusedEachSayOneLineBeforeAnythingRuns)
{
    TemporaryFolder folder("no-valgrind");
    const std::string searchPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The first row's PATH is the test's own empty folder, so no valgrind can be found there. The
    // other rows keep the caller's PATH and are refused for their parameters. An empty Error means
    // that only the file's path is looked for in the message.
    const struct {
        std::vector<std::string> Parameters;
        std::string Path;
        int ExitCode;
        std::string Error;
    } cases[] = {
        {{"--instructions"}, folder.Path(), 1, ValgrindMissingText},
        {{"--instructions", "/B"}, searchPath, 2, "--instructions runs alone; give it without /B, /V, /C and --compare"},
        {{"--instructions", "--filter=NoSuchCandidate"}, searchPath, 1, "No candidate matches --filter=NoSuchCandidate"},
        {{"--instructions", "--json=no-such-folder/counts.json"}, searchPath, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Parameters));
        const ToolResult run = RunWithPath(folder.Path(), c.Parameters, c.Path);
        EXPECT_EQ(run.ExitCode, c.ExitCode);
        EXPECT_EQ(run.Output, "");
        if (c.Error.empty())  // worded by the check that every batch's outputs pass
            EXPECT_NE(run.Errors.find("no-such-folder/counts.json"), std::string::npos) << run.Errors;
        else
            EXPECT_EQ(run.Errors, "strlcomp-bench: " + c.Error + "\n");
    }
}

// The known candidate's instructions for one call: a fixed part, ten for
// each pair that goes on, and four (a difference) or six (both strings
// ended) for the pair that stops the loop.
int64_t KnownCountOfCall(const std::string& a, const std::string& b, uint32_t maxLen)
{
#if defined(__x86_64__)
    constexpr int64_t fixed = 4;
#else
    constexpr int64_t fixed = 11;
#endif
    // This count and the steps added below mirror the machine code of the known candidate, so a
    // change to that code needs the same change here.
    int64_t count = fixed;
    // On x86-64, "ab" against "ac" with a maximum of 10 costs 4 + 10 + 4 = 18, and "ab" against
    // itself 4 + 10 + 10 + 6 = 30. With a maximum of 1 the loop runs out after one equal pair,
    // which gives 4 + 10 = 14, and a maximum of 0 leaves the fixed part alone.
    for (uint32_t i = 0; i < maxLen; ++i) {
        const unsigned char x = static_cast<unsigned char>(a.c_str()[i]);
        const unsigned char y = static_cast<unsigned char>(b.c_str()[i]);
        // Tested before the end of the string: when one string is shorter, its closing zero
        // differs from the other's character and counts as a difference. A zero found below
        // therefore means that both have ended, and neither string is read past its end.
        if (x != y)
            return count + 4;
        if (y == 0)
            return count + 6;
        count += 10;
    }
    return count;
}

// Each sub-benchmark's workload as its documentation gives it: the
// entries j and k it pairs, and its maximum lengths.
struct Workload {
    // Must match the part after the slash in the names of the JSON entries, as in
    // "StrLCompKnownCount/Benchmark1".
    const char* Name;
    const TBenchStrings* Table;
    // Both ends are included, so 1 to 79 is 79 entries.
    int OuterFirst, OuterLast, InnerFirst, InnerLast;
    std::vector<uint32_t> Lengths;
};

int64_t KnownCountOfPass(const Workload& work)
{
    int64_t count = 0;
    for (int j = work.OuterFirst; j <= work.OuterLast; ++j)
        for (int k = work.InnerFirst; k <= work.InnerLast; ++k)
            for (uint32_t length : work.Lengths) {
                const std::string& p = (*work.Table)[j];
                const std::string& q = (*work.Table)[k];
                // Each pair is called both ways round, which is the factor 2 in the number of
                // calls checked below.
                count += KnownCountOfCall(p, q, length) + KnownCountOfCall(q, p, length);
            }
    return count;
}

TEST(Counting, CountsACandidateOfKnownCostExactlyPerCall)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' own machinery does not run on the simulated processor";
#endif
    const std::string valgrind = FindValgrind(std::getenv("PATH") ? std::getenv("PATH") : "");
    if (valgrind.empty())
        GTEST_SKIP() << ValgrindMissingText;
    TemporaryFolder folder("known-count");
    const ToolResult run = RunWithPath(folder.Path(),
                                       {"--instructions", std::string("--candidates=") + KNOWN_COUNT_LIBRARY,
                                        "--filter=StrLCompKnownCount", "--json=counts.json"},
                                       std::getenv("PATH"));
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    const nlohmann::json counts = nlohmann::json::parse(ReadWholeFile(folder.Path() + "/counts.json"));
    // Keyed by the full entry name, because each sub-benchmark needs two rows: the candidate's and
    // the bare loop's, which is reported although the filter does not name it.
    std::map<std::string, nlohmann::json> entries;
    for (const nlohmann::json& entry : counts["benchmarks"])
        entries[entry["name"].get<std::string>()] = entry;

    // The tool counted in a process of its own, so its tables are built again here. The random
    // state is set right before BuildBenchStrings2, so that the second table comes out with the
    // strings the tool used; other strings would give another expected count.
    FillBenchStrings();
    SetRandomState(CountingRandomState);
    BuildBenchStrings2();
    const Workload workloads[] = {
        {"Benchmark1", &BenchStrings1, 1, 79, 1, 78, {1, 10, 100}},
        {"Benchmark2", &BenchStrings2, 0, 99, 0, 99, {1, 10, 50, 100, 500}},
        {"Benchmark3", &BenchStrings3, 1, 79, 1, 79, {1, 10, 100}},
    };
    for (const Workload& work : workloads) {
        SCOPED_TRACE(work.Name);
        const nlohmann::json& known = entries[std::string("StrLCompKnownCount/") + work.Name];
        const nlohmann::json& loop = entries[std::string(LoopRowName) + "/" + work.Name];
        const int64_t calls = known["iterations"].get<int64_t>();
        // This gives 36972 calls for Benchmark1, 100 * 100 * 2 * 5 = 100000 for Benchmark2 and 79
        // * 79 * 2 * 3 = 37446 for Benchmark3. It is asserted first because the net count below is
        // worked out from it.
        ASSERT_EQ(calls, (work.OuterLast - work.OuterFirst + 1) * (work.InnerLast - work.InnerFirst + 1) * 2 *
                             static_cast<int64_t>(work.Lengths.size()));
        // The loop and the call are the same in both passes; only what the
        // candidate itself executes differs.
        const int64_t net = known["instructions_per_pass"].get<int64_t>() - loop["instructions_per_pass"].get<int64_t>();
        // The loop pass calls a function that returns at once, so subtracting it also takes away
        // that function's instructions, once per call. The right side takes off the same amount,
        // which leaves the candidate's own instructions compared exactly, with no tolerance.
        EXPECT_EQ(net, KnownCountOfPass(work) - calls * ReturnAtOnceInstructions);
        // "instructions" is the average for one call, so multiplying by the calls must give the
        // pass total again. The comparison allows a few units in the last place for the rounding
        // of that division.
        EXPECT_DOUBLE_EQ(known["instructions"].get<double>() * static_cast<double>(calls),
                         static_cast<double>(known["instructions_per_pass"].get<int64_t>()));
    }
}

}  // namespace
