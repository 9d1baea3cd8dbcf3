#pragma once

#include "benchmark/DuelRounds.h"

#include <optional>
#include <string>
#include <vector>

class View;

// --duel=NAME,NAME[,...] on the command line: neither window nor batch.

// The options of a duel as given: the names (commas split them), the time
// budget and the method. Misuses are collected in `errors`.
struct DuelOptions {
    std::vector<std::string> Names;
    double Seconds = 60;
    DuelMethod Method = DuelMethod::Interleaved;
};
DuelOptions ParseDuelOptions(std::vector<std::string>& errors);

// Loads --candidates, validates and runs the duel, prints its summary and
// a verdict line per candidate, and writes --json, --csv and --chart
// (through `view`). A refusal (no such candidate, a wrong one) is said on
// standard error: exit status 1; so is an export that cannot be written,
// after the others are written. Then --submit posts the duel's JSON; one
// that fails ends with SubmissionFailedExitCode.
int RunDuelCommand(View& view);
