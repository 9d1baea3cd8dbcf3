/*
 * Picks the one StartKind for a command line through a chain of tests in which the first that
 * holds wins; printing and exit codes are left to the caller.
 */
#include "app/ProgramStart.h"

ProgramStart ChooseProgramStart(const ProgramOptions& options, bool windowCanOpen)
{
    ProgramStart start;
    for (const std::string& unknown : options.Unknown)
        start.Warnings.push_back("unknown option '" + unknown + "' ignored; see --help");
    if (options.Help)
        start.Kind = StartKind::Help;
    else if (options.Version)
        start.Kind = StartKind::Version;
    else if (!options.Errors.empty()) {
        // Errors are copied only in this branch, so --help --jobs=0 shows the help without a
        // complaint.
        start.Kind = StartKind::UsageError;
        start.Errors = options.Errors;
    } else if (!options.CompareFiles.empty())
        start.Kind = StartKind::Compare;
    else if (options.Instructions)
        start.Kind = StartKind::Instructions;
    else if (options.Duel)
        start.Kind = StartKind::Duel;
    else if (windowCanOpen)
        start.Kind = StartKind::Window;
    else if (options.AnySwitch())
        start.Kind = StartKind::Console;
    else
        start.Kind = StartKind::NoWindow;
    return start;
}
