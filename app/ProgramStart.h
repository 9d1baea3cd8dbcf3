#pragma once

#include "app/ProgramOptions.h"

#include <string>
#include <vector>

// What a start of the program does, decided once from the command line
// before any window or batch exists.
enum class StartKind {
    Help,        // print the usage text, exit 0
    Version,     // print the version texts, exit 0
    UsageError,  // a long option misused: its messages, exit 2
    Compare,     // the table of --compare: neither window nor batch
    Instructions,  // the counts of --instructions: neither window nor batch
    Duel,        // the rounds of --duel: neither window nor batch
    Window,      // open the window (which runs any switches itself)
    Console,     // no display: the switches act on the console
    NoWindow,    // the window is wanted and cannot open: say so, exit 2
};

struct ProgramStart {
    StartKind Kind = StartKind::Window;
    // One line for standard error per parameter that looks like a long
    // option and is none of ours; shown whatever the start does.
    std::vector<std::string> Warnings;
    // The misuses of known options, for UsageError.
    std::vector<std::string> Errors;
};

// --help wins over everything, then --version, then a misused option, then
// --compare, then --instructions, then --duel; only then do the display and the switches decide.
ProgramStart ChooseProgramStart(const ProgramOptions& options, bool windowCanOpen);
