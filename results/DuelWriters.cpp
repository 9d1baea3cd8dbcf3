/*
 * Writes a finished duel as JSON or CSV. Both writers walk the standings through ForEachPart, so
 * parts have the same names and order in either format. The JSON adds the context, the settings
 * and the raw rounds, while the CSV holds the standings only. Ratios and intervals are taken from
 * the record as they are, so the standings must have been estimated before. The text functions run
 * the same writers on a string stream.
 */
#include "results/DuelWriters.h"

#include "benchmark/SubBenchmarkIds.h"
#include "results/ContextJson.h"
#include "results/CsvText.h"
#include "results/MeasurementRecord.h"

#include <cstdio>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* TotalName = "Total";

// The sub-benchmarks' names, then the total's, with the standing of each.
template <typename Each>
void ForEachPart(const DuelStanding& standing, Each each)
{
    // Parts is indexed by position in SubBenchmarkIds, so the two must keep the same order.
    for (std::size_t sub = 0; sub < SubBenchmarkIds.size(); ++sub)
        each(SubBenchmarkName(SubBenchmarkIds[sub]), standing.Parts[sub]);
    each(TotalName, standing.Total);
}

Json PerSubBenchmark(const auto& values)
{
    // ordered_json keeps keys in the order they are added, so the sub-benchmarks appear in the
    // order of SubBenchmarkIds.
    Json object = Json::object();
    for (std::size_t sub = 0; sub < SubBenchmarkIds.size(); ++sub)
        object[SubBenchmarkName(SubBenchmarkIds[sub])] = values[sub];
    return object;
}

double Nanoseconds(const DuelRecord& record, int64_t count)
{
    // Counts are ticks of the duel's own counter, so they are converted with the frequency stored
    // in the record.
    return CountToNanoseconds(count, record.CounterFrequency);
}

std::string Number(double value)
{
    char text[64];
    // Six decimals, so 1.104 is written as 1.104000.
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

}  // namespace

void WriteDuelJson(std::ostream& sink, const DuelRecord& record, const ResultsContext& context)
{
    // A flat array: with three sub-benchmarks and the total, two candidates after the baseline
    // give eight entries.
    Json standings = Json::array();
    for (const DuelStanding& standing : record.Standings)
        ForEachPart(standing, [&](const char* part, const RatioInterval& interval) {
            // A braced list whose items are all pairs starting with a string becomes a JSON
            // object; one item of another shape would turn the whole list into an array.
            standings.push_back({{"candidate", standing.Candidate},
                                 {"baseline", record.Candidates.front()},
                                 {"sub_benchmark", part},
                                 {"ratio", interval.Estimate},
                                 {"low", interval.Low},
                                 {"high", interval.High},
                                 {"half_width_percent", interval.HalfWidthPercent()},
                                 {"no_difference", interval.HoldsOne()},
                                 {"rounds", interval.Rounds}});
        });
    Json rounds = Json::array();
    for (const DuelRound& round : record.Rounds) {
        Json pairs = Json::array();
        // Pairs leaves the baseline out, so pair 0 belongs to candidate 1. A round may not hold
        // more pairs than there are candidates after the baseline.
        for (std::size_t other = 0; other < round.Pairs.size(); ++other) {
            Json pair = {{"candidate", record.Candidates[other + 1]}};
            for (std::size_t sub = 0; sub < SubBenchmarkIds.size(); ++sub)
                pair[SubBenchmarkName(SubBenchmarkIds[sub])] = {
                    {"baseline_ns", Nanoseconds(record, round.Pairs[other][sub].Baseline)},
                    {"candidate_ns", Nanoseconds(record, round.Pairs[other][sub].Candidate)}};
            pairs.push_back(pair);
        }
        // Dropped rounds keep their times here, so a reader has to filter by the "dropped" flag to
        // repeat the estimate.
        rounds.push_back({{"dropped", round.Dropped}, {"retimed_slices", round.RetimedSlices}, {"pairs", pairs}});
    }
    // The baseline is the first candidate, so the list of candidates must not be empty, even for a
    // duel without rounds.
    const Json document = {
        {"context", ContextObject(context)},
        {"duel",
         {{"method", DuelMethodName(record.Method)},
          {"baseline", record.Candidates.front()},
          {"candidates", record.Candidates},
          {"processors", record.Processors},
          {"slice_repetitions", PerSubBenchmark(record.SliceRepetitions)},
          {"seconds", record.Seconds},
          {"rounds_kept", record.KeptRounds()},
          {"rounds_dropped", record.DroppedRounds()},
          {"slices_retimed", record.RetimedSlices()},
          {"target_half_width_percent", record.TargetHalfWidthPercent},
          {"target_reached", record.TargetReached},
          {"cancelled", record.Cancelled},
          {"estimator", "Hodges-Lehmann on log ratios, Wilcoxon signed-rank 95 % interval"}}},
        {"standings", standings},
        {"rounds", rounds},
    };
    // With the replace handler, invalid UTF-8 in a name becomes the replacement character; the
    // default handler would throw. Line breaks inside strings are escaped by dump, so splitting at
    // line feeds cuts only between lines of the layout.
    std::istringstream text(document.dump(2, ' ', false, Json::error_handler_t::replace));
    for (std::string line; std::getline(text, line);)
        sink << line << "\r\n";
}

void WriteDuelCsv(std::ostream& sink, const DuelRecord& record)
{
    // These names and the values below are matched by position only, so a new column has to go
    // into both lists at the same place.
    sink << CsvRow({"candidate", "baseline", "sub_benchmark", "ratio", "low", "high", "half_width_percent",
                    "no_difference", "rounds_kept", "rounds_dropped", "method"})
         << "\r\n";
    for (const DuelStanding& standing : record.Standings)
        ForEachPart(standing, [&](const char* part, const RatioInterval& interval) {
            // The round counts and the method describe the whole duel, so they repeat on every
            // row.
            sink << CsvRow({standing.Candidate, record.Candidates.front(), part, Number(interval.Estimate),
                            Number(interval.Low), Number(interval.High), Number(interval.HalfWidthPercent()),
                            interval.HoldsOne() ? "true" : "false", std::to_string(record.KeptRounds()),
                            std::to_string(record.DroppedRounds()), DuelMethodName(record.Method)})
                 << "\r\n";
        });
}

std::string DuelJsonText(const DuelRecord& record, const ResultsContext& context)
{
    // Goes through the stream writer, so the text has the same CR LF line ends as a file.
    std::ostringstream text;
    WriteDuelJson(text, record, context);
    return text.str();
}

std::string DuelCsvText(const DuelRecord& record)
{
    std::ostringstream text;
    WriteDuelCsv(text, record);
    return text.str();
}
