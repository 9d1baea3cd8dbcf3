/*
 * Runs the program under Callgrind with a temporary folder for its output, then reads the counts
 * from that folder. Progress lines pass through a watcher that can stop the run, and a failed run
 * is reported with the end of Valgrind's log.
 */
#include "counts/CallgrindCounting.h"

#include "platform/CallgrindLaunch.h"
#include "platform/Exceptions.h"
#include "platform/TemporaryFolder.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// What Valgrind said, for a counting process that went wrong: its last
// lines, which name the problem.
std::string LogTail(const std::string& path)
{
    std::ifstream log(path);
    std::string line;
    std::string tail;
    int kept = 0;
    std::string lines[4];
    // The four slots form a ring that keeps the last non-empty lines. After six lines, the loop
    // below reads slots 2, 3, 0, 1, which is oldest first.
    while (std::getline(log, line))
        if (!line.empty())
            lines[kept++ % 4] = line;
    for (int i = kept > 4 ? kept - 4 : 0; i < kept; ++i)
        tail += "\n  " + lines[i % 4];
    return tail;
}

// Row, Rows and Candidate keep their last values between lines, so a line without progress repeats
// the previous state to the callback.
struct ProgressWatch {
    const CountingProgress* Progress;
    int Row = 0;
    int Rows = 0;
    std::string Candidate;
    bool Stopped = false;
};

// Reads "counting NAME (I of N)", as the counting process says it.
bool WatchLine(const std::string& line, void* context)
{
    ProgressWatch& watch = *static_cast<ProgressWatch*>(context);
    const std::string marker = "counting ";
    const std::size_t at = line.find(marker);
    // Searching from the end lets a candidate's name contain " (" itself. "counting Foo_a (3 of
    // 12)" gives Foo_a, row 3 of 12.
    const std::size_t open = line.rfind(" (");
    if (at != std::string::npos && open != std::string::npos && open > at &&
        std::sscanf(line.c_str() + open, " (%d of %d)", &watch.Row, &watch.Rows) == 2)
        watch.Candidate = line.substr(at + marker.size(), open - at - marker.size());
    if (!watch.Progress->Report(watch.Row, watch.Rows, watch.Candidate, watch.Progress->Context))
        watch.Stopped = true;
    return !watch.Stopped;
}

}  // namespace

CountingOutcome CountUnderCallgrind(const std::string& valgrind, const std::vector<std::string>& program,
                                    const CountingProgress* progress)
{
    // The folder has to outlive both the run and the reading at the end, as profiles and log lie
    // in it.
    TemporaryFolder folder("strlcomp-counts");
    CallgrindStart start;
    start.Valgrind = valgrind;
    start.ProfilePrefix = folder.Path() + "/" + ProfilePrefixName;
    start.LogFile = folder.Path() + "/valgrind.log";
    start.Program = program;
    start.Environment = {{CountingFolderVariable, folder.Path()}};
    ProgressWatch watch{progress};
    const CallgrindWatcher watcher{&WatchLine, &watch};
    const int exitCode = RunUnderCallgrind(start, progress ? &watcher : nullptr);
    // Tested before the exit code, so that a stopped run is reported as cancelled whatever code it
    // returns.
    if (watch.Stopped)
        throw ECountingCancelled("The count was cancelled");
    if (exitCode != 0)
        throw Exception("The counting under Callgrind failed (exit code " + std::to_string(exitCode) + ")" +
                        LogTail(start.LogFile));
    return ReadCountingFolder(folder.Path());
}
