#include "app/ProgramStart.h"

ProgramStart ChooseProgramStart(const ParsedOptions& options, bool windowCanOpen, bool batchSwitchGiven)
{
    ProgramStart start;
    for (const std::string& unknown : options.Unknown)
        start.Warnings.push_back("unknown option '" + unknown + "' ignored; see --help");
    if (options.Given("help"))
        start.Kind = StartKind::Help;
    else if (options.Given("version"))
        start.Kind = StartKind::Version;
    else if (!options.Errors.empty()) {
        start.Kind = StartKind::UsageError;
        start.Errors = options.Errors;
    } else if (options.Given("compare"))
        start.Kind = StartKind::Compare;
    else if (options.Given("instructions"))
        start.Kind = StartKind::Instructions;
    else if (options.Given("duel"))
        start.Kind = StartKind::Duel;
    else if (windowCanOpen)
        start.Kind = StartKind::Window;
    else if (batchSwitchGiven)
        start.Kind = StartKind::Console;
    else
        start.Kind = StartKind::NoWindow;
    return start;
}
