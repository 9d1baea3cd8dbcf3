#pragma once

#include <string>
#include <utility>
#include <vector>

// The first executable file named "valgrind" in the folders of a PATH
// value (empty entries meaning the current folder); empty when there is none.
std::string FindValgrind(const std::string& searchPath);

// The line that tells a user without valgrind how to get it.
inline constexpr const char* ValgrindMissingText =
    "valgrind is not installed; counting instructions needs it: sudo apt-get install valgrind";

// A program to start on Callgrind's simulated processor, with its cache and
// branch simulation, counting nothing until the program asks for it. Each
// profile the program asks for is written as ProfilePrefix.1, .2, ... and
// Valgrind's own messages go to LogFile, away from the program's output.
struct CallgrindStart {
    std::string Valgrind;
    std::string ProfilePrefix;
    std::string LogFile;
    std::vector<std::string> Program;  // the executable, then its parameters
    std::vector<std::pair<std::string, std::string>> Environment;  // set for the program only
};

// The parameters valgrind itself is given, before the program's.
std::vector<std::string> CallgrindParameters(const CallgrindStart& start);

// Told each line the program writes on standard error, and an empty line
// at least every tenth of a second while it writes nothing; false asks for
// the program to be stopped.
struct CallgrindWatcher {
    bool (*Line)(const std::string& line, void* context);
    void* Context;
};

// Runs the program under Callgrind and waits for its end. Returns its exit
// code, 128 plus the signal when one ended it, or -1 when it could not be
// started at all. With a watcher, the program's standard error goes to it
// instead of this process's own; a watcher that says stop ends the program
// with SIGTERM (so the result is 128 + SIGTERM).
int RunUnderCallgrind(const CallgrindStart& start, const CallgrindWatcher* watcher = nullptr);
