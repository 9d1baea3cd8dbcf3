/*
 * Compares pairs of report lines and tells a sink of each pair that sets a new widest spread. Both
 * public scans run the same loop in Scan and differ in their ScanRule: which names form a pair,
 * and whether a tie replaces the maximum. The running maximum is local to Scan, so each call
 * starts again from 0.
 */
#include "analysis/SpreadAnalysis.h"

#include "analysis/NumberText.h"
#include "analysis/ReportLineFields.h"
#include "platform/Locale.h"

#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr std::string::size_type SpreadTextLength = 5;

struct SpreadEntry {
    std::string Name;
    std::string Text;
    double Value;
};

SpreadEntry EntryOf(const std::string& line)
{
    // The text is cut before it is converted: with a point as separator, 1000.4 and 1000.9 both
    // become "1000." and count as equal.
    std::string text = ScoreField(line).substr(0, SpreadTextLength);
    const double value = TryStrToFloat(text).value_or(0.0);
    return {LineName(line), std::move(text), value};
}

std::optional<double> SpreadOf(double a, double b)
{
    // For 100 and 105 the result is 100 * 5 / 102.5, about 4.88, which VerdictOf rates Yellow.
    const double difference = std::fabs(a - b);
    const double mean = (a + b) / 2;
    if (mean == 0)
        return std::nullopt;
    return 100 * difference / mean;
}

// Both members are plain function pointers, so a lambda given here must capture nothing.
struct ScanRule {
    bool (*Pairs)(const std::string& name1, const std::string& name2);
    bool (*Improves)(double spread, double maximum);
};

bool SameCandidate(const std::string& name1, const std::string& name2)
{
    return name1 == name2;
}

bool SameImplementation(const std::string& name1, const std::string& name2)
{
    // The letter checks are needed because ImplementationStem cuts two characters whatever they
    // are: without them "Foo_1" and "Foo_2" would pair as copies of "Foo".
    return HasCopyLetter(name1) && HasCopyLetter(name2) && ImplementationStem(name1) == ImplementationStem(name2);
}

void Scan(const TStrings& lines, SpreadFigureSink& sink, const ScanRule& rule)
{
    if (lines.Count() < 2)
        return;
    sink.Cleared();
    double maximum = 0;
    for (int i = 0; i + 1 < lines.Count(); ++i) {
        const SpreadEntry first = EntryOf(lines.Get(i));
        for (int j = i + 1; j < lines.Count(); ++j) {
            const SpreadEntry second = EntryOf(lines.Get(j));
            if (first.Name.empty() || second.Name.empty() || !rule.Pairs(first.Name, second.Name))
                continue;
            const std::optional<double> spread = SpreadOf(first.Value, second.Value);
            if (!spread || !rule.Improves(*spread, maximum))
                continue;
            maximum = *spread;
            sink.Improved({first.Text, second.Text, first.Name, second.Name, maximum, FormatFixed(maximum, 1)});
        }
    }
}

}  // namespace

SpreadVerdict VerdictOf(double spread)
{
    if (spread > 5.0)
        return SpreadVerdict::Red;
    if (spread > 2.0)
        return SpreadVerdict::Yellow;
    return SpreadVerdict::Green;
}

void ScanRunToRunSpread(const TStrings& lines, SpreadFigureSink& sink)
{
    Scan(lines, sink, {SameCandidate, [](double spread, double maximum) { return spread >= maximum; }});
}

void ScanAlignmentSpread(const TStrings& lines, SpreadFigureSink& sink)
{
    Scan(lines, sink, {SameImplementation, [](double spread, double maximum) { return spread > maximum; }});
}
