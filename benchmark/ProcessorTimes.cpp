/*
 * Picks one processor's line out of the text of /proc/stat and turns its leading numbers into
 * interrupt, steal and total ticks. LineOf finds the line and returns what follows the label, as a
 * view into the caller's text; ParseProcessorTimes reads up to eight numbers from it and sums
 * them. A missing or malformed line gives a result whose fields are all -1.
 */
#include "benchmark/ProcessorTimes.h"

#include <charconv>
#include <string>

namespace {

// user nice system idle iowait irq softirq steal; the guest fields that
// may follow are already counted in user and nice.
constexpr int CountedFields = 8;
constexpr int IrqField = 5, SoftIrqField = 6, StealField = 7;

std::string_view LineOf(std::string_view text, std::string_view label)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // The space required after the label keeps "cpu1" from matching the line of "cpu10".
        if (line.size() > label.size() && line.substr(0, label.size()) == label && line[label.size()] == ' ')
            return line.substr(label.size());
        start = end + 1;
    }
    return {};
}

}  // namespace

ProcessorTimes ParseProcessorTimes(std::string_view procStat, int32_t processor)
{
    const std::string label = processor < 0 ? "cpu" : "cpu" + std::to_string(processor);
    std::string_view rest = LineOf(procStat, label);
    // Fields the line lacks stay 0: "cpu0 10 0 5 100" gives Total 115 with Interrupt and Steal 0.
    int64_t fields[CountedFields] = {};
    int count = 0;
    while (count < CountedFields) {
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        if (rest.empty())
            break;
        int64_t value = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc() || value < 0 || (end != rest.data() + rest.size() && *end != ' '))
            return {};
        fields[count++] = value;
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    }
    // user, nice, system and idle are in every kernel's line.
    if (count < 4)
        return {};
    ProcessorTimes times{fields[IrqField] + fields[SoftIrqField], fields[StealField], 0};
    for (const int64_t field : fields)
        times.Total += field;
    return times;
}
