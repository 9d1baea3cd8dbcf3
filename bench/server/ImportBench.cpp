// How fast `import` stores results files: one file of 10,000 blocks, each
// a benchmark batch of twelve candidates as the tool writes it, into a
// fresh SQLite file (or the database that --db= names), then the same file
// again, which must store nothing.
//
//   bench_server_import [--db=DB] [--blocks=N]
#include "platform/TemporaryFolder.h"
#include "server/ImportCommand.h"
#include "server/ResultsStore.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// A block per batch, each a second later than the one before, so that no
// two have the same text.
std::string ResultsFile(int blocks)
{
    std::string file;
    char line[256];
    for (int block = 0; block < blocks; ++block) {
        // The block number is read as seconds since midnight of day 1: block 3661 becomes 01:01:01
        // on day 1, and block 86400 is the first of day 2. The default 10,000 blocks end at
        // 02:46:39, so their stamps differ by time alone. If two blocks had the same text, the
        // count of stored runs could no longer be compared with the number written.
        const int seconds = block % 60, minutes = block / 60 % 60, hours = block / 3600 % 24, day = 1 + block / 86400;
        std::snprintf(line, sizeof line,
                      "[12/%02d/26 %02d:%02d:%02d] Running \"strlcomp-bench\" benchmark version 0.2.0 with compiler "
                      "settings: \"A- S- O+\".\r\n",
                      day, hours, minutes, seconds);
        file += line;
        file += "OS: \"Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP\". CPU :\"AMD EPYC (AuthenticAMD, type 0, "
                "family 0BF, model 02, stepping 1), 2596.1 MHz, 15 CPU cores, 1 physical CPUs / AMD MMX SSE SSE2 "
                "SSE3\".\r\n";
        for (int candidate = 0; candidate < 12; ++candidate) {
            // The last column must be the sum of the three times. Block 0, candidate 5 gives 1005,
            // 2015 and 3000 with total 6020, under the name StrLComp_XQZ_PAS_1_b and the
            // hexadecimal column 4.
            const int t1 = 1000 + block % 97 + candidate, t2 = 2000 + candidate * 3, t3 = 3000 + block % 13;
            std::snprintf(line, sizeof line, "StrLComp_%s_%c\t%X\t%d\t%d\t%d\t%d\r\n",
                          candidate < 4 ? "RTL" : candidate < 8 ? "XQZ_PAS_1" : "XQZ_PAS_2", 'a' + candidate % 4,
                          (candidate % 4) * 4, t1, t2, t3, t1 + t2 + t3);
            file += line;
        }
        file += "\r\n";
    }
    return file;
}

double SecondsOf(const std::chrono::steady_clock::duration& duration)
{
    return std::chrono::duration<double>(duration).count();
}

}  // namespace

int main(int argc, char** argv)
{
    std::string db;
    int blocks = 10000;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with("--db="))
            db = argument.substr(5);
        else if (argument.starts_with("--blocks="))
            blocks = std::stoi(argument.substr(9));
        else {
            std::cerr << "usage: bench_server_import [--db=DB] [--blocks=N]\n";
            return 2;
        }
    }
    TemporaryFolder folder("strlcomp-import-bench");
    if (db.empty())
        db = folder.Path() + "/results.sqlite";
    const std::string file = folder.Path() + "/StrLComp_0.2.0_Benchmark_Blended_SSE2_AMD_F26_M2.txt";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the import opens the file. Binary mode keeps the \r\n line ends as written on every
    // platform.
    std::ofstream(file, std::ios::binary) << ResultsFile(blocks);

    // Declared after the folder, the store is destroyed first, so it is gone before the folder
    // that may hold its database file.
    const std::unique_ptr<ResultsStore> store = OpenResultsStore(db);
    std::ostringstream out;
    const auto start = std::chrono::steady_clock::now();
    const int status = ImportCommand(*store, {file}, out, std::cerr);
    const double first = SecondsOf(std::chrono::steady_clock::now() - start);
    const auto again = std::chrono::steady_clock::now();
    ImportCommand(*store, {file}, out, std::cerr);
    const double second = SecondsOf(std::chrono::steady_clock::now() - again);
    // Both counts are taken after the second import, so anything it stored again would show up
    // here. COUNT(*) yields one row even for an empty table, which makes the two front() calls
    // valid.
    const int64_t runs = SqlInteger(store->Query("SELECT COUNT(*) FROM runs").front().front());
    const int64_t lines = SqlInteger(store->Query("SELECT COUNT(*) FROM lines").front().front());

    std::printf("server import (%s): %d blocks of 12 lines in %.2f s, %.0f blocks/s\n", store->Dialect(), blocks, first,
                blocks / first);
    std::printf("server import again (%s): %d blocks found stored in %.2f s, %.0f blocks/s\n", store->Dialect(), blocks,
                second, blocks / second);
    std::printf("server import stored %lld runs and %lld lines\n", static_cast<long long>(runs),
                static_cast<long long>(lines));
    // The totals cover the whole database, so with --db= the check passes only if that database
    // held no runs or lines before. 12LL makes the product 64 bits wide.
    return status == 0 && runs == blocks && lines == 12LL * blocks ? 0 : 1;
}
