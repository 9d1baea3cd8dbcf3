/*
 * Collects the output options with their file names, then compares each pair and reports the first
 * that meets in one file.
 */
#include "app/OutputFileClashes.h"

#include "platform/TextFiles.h"

#include <utility>
#include <vector>

std::optional<std::string> OutputFileClashError(const ParsedOptions& options)
{
    std::vector<std::pair<std::string, std::string>> outputs;
    for (const auto& [option, value] : options.Values)
        if (option == "json" || option == "csv" || option == "chart")
            outputs.emplace_back(option, value);
    // Each pair is met once: three outputs give 0-1, 0-2 and 1-2. With fewer than two the loop
    // does not run. SameFile comes last, so pairs of one option never reach it.
    for (std::size_t later = 1; later < outputs.size(); ++later)
        for (std::size_t earlier = 0; earlier < later; ++earlier)
            if (outputs[earlier].first != outputs[later].first &&
                SameFile(outputs[earlier].second, outputs[later].second))
                return "--" + outputs[earlier].first + "=" + outputs[earlier].second + " and --" +
                       outputs[later].first + "=" + outputs[later].second +
                       " lead to the same file; give each output a file of its own";
    return std::nullopt;
}
