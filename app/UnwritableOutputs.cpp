/*
 * Goes through the parsed options in command-line order and returns a message for the first output
 * that fails the write test, leaving later ones untried.
 */
#include "app/UnwritableOutputs.h"

#include "platform/WritableFile.h"

std::optional<std::string> UnwritableOutputError(const ParsedOptions& options)
{
    for (const auto& [option, value] : options.Values) {
        if (option != "json" && option != "csv" && option != "chart")
            continue;
        const std::string reason = WhyFileCannotBeWritten(value);
        if (!reason.empty())
            return "--" + option + "=" + value + " cannot be written (" + reason + "); nothing was run";
    }
    return std::nullopt;
}
