/*
 * Turns a duel's timed rounds into speed ratios and puts these into words. RoundRatios takes one
 * ratio from each usable round, and EstimateStandings hands those lists to EstimateRatio and
 * stores the results in the record's Standings. The verdict, the summary, the table and the widest
 * interval read what is stored and estimate nothing, so EstimateStandings has to run first, and
 * again whenever the rounds change.
 */
#include "results/DuelRecord.h"

#include "benchmark/SubBenchmarkIds.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Fixed(double value, int decimals)
{
    // snprintf cuts a longer number off at 63 characters instead of writing past the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// "1.104× … (1.098–1.110)", or "no difference measurable (±0.3 %)".
std::string RatioText(const RatioInterval& interval, const std::string& afterRatio)
{
    // When the interval holds 1, the estimate is left out and only the half width is shown, so
    // that noise is not read as a difference.
    if (interval.HoldsOne())
        return "no difference measurable (±" + Fixed(interval.HalfWidthPercent(), 1) + " %)";
    return Fixed(interval.Estimate, 3) + "×" + afterRatio + " (" + Fixed(interval.Low, 3) + "–" +
           Fixed(interval.High, 3) + ")";
}

}  // namespace

const char* DuelMethodName(DuelMethod method)
{
    return method == DuelMethod::Duet ? "duet" : "interleaved";
}

std::size_t DuelRecord::KeptRounds() const
{
    // Cannot wrap below zero, since the dropped rounds are counted from the same vector.
    return Rounds.size() - DroppedRounds();
}

std::size_t DuelRecord::DroppedRounds() const
{
    return static_cast<std::size_t>(
        std::count_if(Rounds.begin(), Rounds.end(), [](const DuelRound& round) { return round.Dropped; }));
}

std::size_t DuelRecord::RetimedSlices() const
{
    std::size_t slices = 0;
    // Dropped rounds count here too, so this is the retiming of the whole duel and not of the kept
    // rounds alone.
    for (const DuelRound& round : Rounds)
        slices += static_cast<std::size_t>(round.RetimedSlices);
    return slices;
}

std::vector<double> RoundRatios(const DuelRecord& record, std::size_t other, int sub)
{
    std::vector<double> ratios;
    for (const DuelRound& round : record.Rounds) {
        // The result can be shorter than the record's rounds, so a position in it is no round
        // number.
        if (round.Dropped)
            continue;
        double baseline = 0;
        double candidate = 0;
        for (int part = 0; part < SubBenchmarksPerBenchmark; ++part) {
            // A negative sub skips no part, which makes the sums below run over the whole
            // benchmark.
            if (sub >= 0 && part != sub)
                continue;
            // For a single part the weight would cancel out in the division, so 1 serves there.
            const std::size_t index = static_cast<std::size_t>(part);
            // Weighed by the benchmark's units, so the total is the ratio
            // of the report's sums.
            const double weight = sub >= 0 ? 1.0 : record.UnitsPerCount[index];
            baseline += weight * static_cast<double>(round.Pairs[other][index].Baseline);
            candidate += weight * static_cast<double>(round.Pairs[other][index].Candidate);
        }
        // A sum of zero on either side would give a ratio of 0 or a division by zero, so such a
        // round adds nothing. Otherwise 1104 for the baseline and 1000 for the candidate give
        // 1.104: the candidate is faster.
        if (baseline > 0 && candidate > 0)
            ratios.push_back(baseline / candidate);
    }
    return ratios;
}

void EstimateStandings(DuelRecord& record)
{
    // Cleared first, so that a repeated call replaces the standings instead of adding to them.
    record.Standings.clear();
    // Written as other + 1 < size because size - 1 would wrap around for an empty list. The
    // baseline alone gives no standings.
    for (std::size_t other = 0; other + 1 < record.Candidates.size(); ++other) {
        DuelStanding standing;
        standing.Candidate = record.Candidates[other + 1];
        for (int sub = 0; sub < SubBenchmarksPerBenchmark; ++sub)
            standing.Parts[static_cast<std::size_t>(sub)] = EstimateRatio(RoundRatios(record, other, sub));
        // The total gets an estimate of its own from each round's weighted sums; it is not put
        // together from the parts' ratios.
        standing.Total = EstimateRatio(RoundRatios(record, other, -1));
        record.Standings.push_back(standing);
    }
}

double WidestHalfWidthPercent(const DuelRecord& record)
{
    // Stays 0 when there are no standings, which then reads as a perfectly narrow interval.
    double widest = 0;
    for (const DuelStanding& standing : record.Standings) {
        widest = std::max(widest, standing.Total.HalfWidthPercent());
        for (const RatioInterval& part : standing.Parts)
            widest = std::max(widest, part.HalfWidthPercent());
    }
    return widest;
}

std::string DuelVerdictLine(const DuelRecord& record, const DuelStanding& standing)
{
    const std::string& baseline = record.Candidates.front();
    std::string line = standing.Candidate + " is ";
    // With no difference the sentence turns around: "B is as fast as A in total: no difference
    // measurable (±0.3 %)".
    line += standing.Total.HoldsOne() ? "as fast as " + baseline + " in total: " + RatioText(standing.Total, "")
                                      : RatioText(standing.Total, " as fast as " + baseline + " in total");
    for (int sub = 0; sub < SubBenchmarksPerBenchmark; ++sub)
        line += std::string("; ") + SubBenchmarkName(SubBenchmarkIds[static_cast<std::size_t>(sub)]) + " " +
                RatioText(standing.Parts[static_cast<std::size_t>(sub)], "");
    return line;
}

std::string DuelSummaryLine(const DuelRecord& record)
{
    std::string processors;
    // Processors 3 and 7 become "3 and 7"; the text is still empty only before the first one.
    for (const int32_t processor : record.Processors)
        processors += (processors.empty() ? "" : " and ") + std::to_string(processor);
    std::string line = std::string("Duel, ") + DuelMethodName(record.Method) + " on processor" +
                       (record.Processors.size() > 1 ? "s " : " ") + processors + ": " +
                       std::to_string(record.Rounds.size()) + " rounds in " + Fixed(record.Seconds, 1) + " s, " +
                       std::to_string(record.DroppedRounds()) + " dropped and " +
                       std::to_string(record.RetimedSlices()) + " slices timed again (switched out); ";
    // Cancellation is tested first, so a cancelled duel is reported as such even if the target was
    // reached as well.
    if (record.Cancelled)
        return line + "cancelled, the widest interval ±" + Fixed(WidestHalfWidthPercent(record), 2) + " %.";
    if (record.TargetReached)
        return line + "every interval within ±" + Fixed(record.TargetHalfWidthPercent, 1) + " %.";
    return line + "time is up, the widest interval ±" + Fixed(WidestHalfWidthPercent(record), 2) + " %.";
}

std::vector<std::vector<std::string>> DuelTableRows(const DuelRecord& record)
{
    std::vector<std::vector<std::string>> rows;
    for (const DuelStanding& standing : record.Standings) {
        const auto add = [&](const std::string& part, const RatioInterval& interval) {
            // The interval decides before the estimate does: 1.002 with an interval from 0.999 to
            // 1.005 is "no difference", not "faster".
            const std::string verdict = interval.HoldsOne() ? "no difference"
                                        : interval.Estimate > 1 ? "faster"
                                                                : "slower";
            rows.push_back({standing.Candidate, part, Fixed(interval.Estimate, 3),
                            Fixed(interval.Low, 3) + " to " + Fixed(interval.High, 3), verdict});
        };
        for (int sub = 0; sub < SubBenchmarksPerBenchmark; ++sub)
            add(SubBenchmarkName(SubBenchmarkIds[static_cast<std::size_t>(sub)]),
                standing.Parts[static_cast<std::size_t>(sub)]);
        add("Total", standing.Total);
    }
    return rows;
}
