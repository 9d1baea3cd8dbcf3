#pragma once

#include "app/ProgramOptions.h"

class View;

// --duel=NAME,NAME[,...] on the command line: neither window nor batch.

// Loads --candidates, validates and runs the duel, prints its summary and
// a verdict line per candidate, and writes --json, --csv and --chart
// (through `view`). A refusal (no such candidate, a wrong one) is said on
// standard error: exit status 1; so is an export that cannot be written,
// after the others are written. Then --submit posts the duel's JSON; one
// that fails ends with SubmissionFailedExitCode.
int RunDuelCommand(View& view, const ProgramOptions& options);
