/*
 * Keeps the parameters and the options parsed from them in two function-local statics, which
 * SetCommandLine fills and the other functions read.
 */
#include "platform/CommandLine.h"

#include "platform/ProgramOptions.h"

#include <utility>

namespace {
std::vector<std::string>& Parameters()
{
    static std::vector<std::string> parameters;
    return parameters;
}

ParsedOptions& Options()
{
    static ParsedOptions options;
    return options;
}
}  // namespace

void SetCommandLine(int argc, const char* const* argv)
{
    std::vector<std::string> parameters;
    for (int i = 1; i < argc; ++i)
        parameters.emplace_back(argv[i]);
    SetCommandLine(std::move(parameters));
}

void SetCommandLine(std::vector<std::string> parameters)
{
    // Parsing must come before the move empties the vector; if it throws, the earlier parameters
    // stay.
    Options() = ParseLongOptions(parameters, ProgramLongOptions());
    Parameters() = std::move(parameters);
}

const ParsedOptions& CommandLineOptions()
{
    return Options();
}

int ParamCount()
{
    return static_cast<int>(Parameters().size());
}

std::string ParamStr(int index)
{
    if (index < 1 || index > ParamCount())
        return {};
    // Index 1 reads element 0.
    return Parameters()[static_cast<std::size_t>(index - 1)];
}
