#include "app/MainUnitJobs.h"

#include "platform/CommandLine.h"
#include "platform/WorkerPool.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace {

std::optional<uint32_t> ParsedJobs(const std::string& text)
{
    uint32_t jobs = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, jobs);
    if (text.empty() || error != std::errc() || stop != end || jobs == 0)
        return std::nullopt;
    return jobs;
}

// The value of the last --jobs, if one was given.
std::optional<std::string> LastJobsValue()
{
    const std::vector<std::string> values = CommandLineOptions().ValuesOf("jobs");
    if (values.empty())
        return std::nullopt;
    return values.back();
}

}  // namespace

std::string JobsOptionError()
{
    for (const std::string& value : CommandLineOptions().ValuesOf("jobs"))
        if (!ParsedJobs(value))
            return "option --jobs needs N, a whole number of workers from 1 up, not \"" + value + "\"";
    return {};
}

uint32_t ValidationWorkersChoice()
{
    const uint32_t usable = UsableWorkerCount();
    const std::optional<std::string> value = LastJobsValue();
    if (!value)
        return usable;
    return std::min(ParsedJobs(*value).value_or(usable), usable);
}
