#include "counts/CallgrindCounting.h"

#include "platform/CallgrindLaunch.h"
#include "platform/Exceptions.h"
#include "platform/TemporaryFolder.h"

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
    while (std::getline(log, line))
        if (!line.empty())
            lines[kept++ % 4] = line;
    for (int i = kept > 4 ? kept - 4 : 0; i < kept; ++i)
        tail += "\n  " + lines[i % 4];
    return tail;
}

}  // namespace

CountingOutcome CountUnderCallgrind(const std::string& valgrind, const std::vector<std::string>& program)
{
    TemporaryFolder folder("strlcomp-counts");
    CallgrindStart start;
    start.Valgrind = valgrind;
    start.ProfilePrefix = folder.Path() + "/" + ProfilePrefixName;
    start.LogFile = folder.Path() + "/valgrind.log";
    start.Program = program;
    start.Environment = {{CountingFolderVariable, folder.Path()}};
    const int exitCode = RunUnderCallgrind(start);
    if (exitCode != 0)
        throw Exception("The counting under Callgrind failed (exit code " + std::to_string(exitCode) + ")" +
                        LogTail(start.LogFile));
    return ReadCountingFolder(folder.Path());
}
