/*
 * Divides the kept run's hardware counters by its calls and describes the results as one line of
 * text. Sub-benchmarks without usable counts are left out of the text, not shown as zero.
 */
#include "results/HardwareCountsPerCall.h"

#include <charconv>
#include <cstddef>

namespace {

// One decimal, in the same form whatever the user's locale.
std::string OneDecimal(double value)
{
    char text[64];
    // to_chars writes no terminating zero, so the string's end comes from the returned pointer.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    return std::string(text, result.ptr);
}

}  // namespace

bool KeptRunCountsPerCall(const MeasurementRecord& record, std::size_t subBenchmark, CountsPerCall& counts)
{
    const SubBenchmarkMeasurement& sub = record.SubBenchmarks[subBenchmark];
    if (sub.CallsPerRun <= 0)
        return false;
    const int run = record.Figures[subBenchmark].KeptRun;
    // A negative index means that no run was kept; it must be caught before it is cast to an
    // unsigned index.
    if (run < 0)
        return false;
    const RunReadings& kept = sub.Runs.Readings[static_cast<std::size_t>(run)];
    // Both counters must be there, as one alone gives no result.
    if (kept.HardwareCycles < 0 || kept.HardwareInstructions < 0)
        return false;
    const double calls = static_cast<double>(sub.CallsPerRun);
    // 2754500 cycles in 1000 calls give 2754.5. On every false return above, counts stays
    // untouched.
    counts.Cycles = static_cast<double>(kept.HardwareCycles) / calls;
    counts.Instructions = static_cast<double>(kept.HardwareInstructions) / calls;
    return true;
}

std::string DescribeCountsPerCall(const MeasurementRecord& record)
{
    if (record.Kind != RecordKind::Benchmark)
        return "";
    std::string text;
    for (std::size_t index = 0; index < SubBenchmarkIds.size(); ++index) {
        CountsPerCall counts;
        if (!KeptRunCountsPerCall(record, index, counts))
            continue;
        text += text.empty() ? "Per call in the kept runs: " : "; ";
        text += SubBenchmarkName(SubBenchmarkIds[index]);
        text += " " + OneDecimal(counts.Cycles) + " cycles, " + OneDecimal(counts.Instructions) + " instructions";
    }
    return text;
}
