/*
 * Turns the command-line parameters into one ProgramOptions and gathers the messages for options
 * that are misused. ReadProgramOptions parses the text, TypedOptions converts the values, and
 * Misuses runs last because it judges the parsed text and the typed values together. Conversion
 * itself reports nothing: a value that does not convert leaves its field at the default, and
 * Misuses tests the same text again to word the complaint.
 */
#include "app/ProgramOptions.h"

#include "app/ProgramOptionTable.h"
#include "app/SubmitOption.h"
#include "charts/ChartFiles.h"
#include "platform/CmdLineSwitch.h"
#include "platform/LongOptions.h"
#include "platform/TextFiles.h"
#include "platform/WritableFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace {

// The switches are looked for in the raw parameters, not in ParsedOptions; position and repetition
// make no difference.
bool SwitchGiven(const std::vector<std::string>& parameters, char letter)
{
    return std::any_of(parameters.begin(), parameters.end(),
                       [letter](const std::string& parameter) { return NamesCmdLineSwitch(parameter, letter); });
}

// An option that was not given and one whose last value is empty both yield "", so a caller that
// must tell them apart also asks parsed.Given.
std::string LastValue(const ParsedOptions& parsed, std::string_view name)
{
    const std::vector<std::string> values = parsed.ValuesOf(name);
    return values.empty() ? std::string() : values.back();
}

std::vector<std::string> SplitAtCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    // Empty pieces are dropped, so "a,,b," gives a and b, and "" gives no names at all. Blanks
    // around a name stay part of it.
    for (std::string part; std::getline(stream, part, ',');)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

std::optional<uint32_t> WorkerCount(const std::string& text)
{
    uint32_t jobs = 0;
    const char* const end = text.data() + text.size();
    // from_chars skips no blanks and takes no sign, and it reports a number too large for 32 bits
    // as an error. It stops quietly at the first character that is no digit, so "4x" reads as 4
    // and is refused only because stop is not the end.
    const auto [stop, error] = std::from_chars(text.data(), end, jobs);
    if (text.empty() || error != std::errc() || stop != end || jobs == 0)
        return std::nullopt;
    return jobs;
}

std::optional<double> PositiveSeconds(const std::string& text)
{
    char* end = nullptr;
    // strtod also takes exponents, so "1e2" is 100 seconds. It reads "inf" and "nan" as numbers
    // too and turns "1e999" into infinity, which is why the result must be tested for being
    // finite. An end still at the start means that no number was read, and an end before the
    // terminator means trailing text, as in "10s".
    const double seconds = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(seconds) || seconds <= 0)
        return std::nullopt;
    return seconds;
}

// An output that the command line names: the option without its "--", and
// the file.
using Output = std::pair<std::string, std::string>;

bool NamesOutput(std::string_view option)
{
    // The chart is named by hand because it is no export format; the other outputs come from
    // ExportFormats, so a format added there counts here too.
    return option == "chart" || std::any_of(ExportFormats().begin(), ExportFormats().end(),
                                            [option](const ExportFormat& format) { return format.Option == option; });
}

// The exports and the charts, in command-line order.
std::vector<Output> OutputsOf(const ParsedOptions& parsed)
{
    // Walking all values once keeps the order across different options, which asking for each
    // option's values in turn would lose.
    std::vector<Output> outputs;
    for (const auto& [option, value] : parsed.Values)
        if (NamesOutput(option))
            outputs.emplace_back(option, value);
    return outputs;
}

// Two outputs of different kinds that lead to one file would overwrite
// each other, the first one lost though reported as written; a repeated
// option writes each of its files.
std::optional<std::string> SharedOutputFile(const std::vector<Output>& outputs)
{
    // Compares each output with those before it, so every pair is met once and fewer than two
    // outputs need no test. With --json=a --csv=b --chart=a, the pair of json and csv passes and
    // the chart then clashes with json. Pairs of the same option are skipped before SameFile is
    // asked.
    for (std::size_t later = 1; later < outputs.size(); ++later)
        for (std::size_t earlier = 0; earlier < later; ++earlier)
            if (outputs[earlier].first != outputs[later].first &&
                SameFile(outputs[earlier].second, outputs[later].second))
                return "--" + outputs[earlier].first + "=" + outputs[earlier].second + " and --" +
                       outputs[later].first + "=" + outputs[later].second +
                       " lead to the same file; give each output a file of its own";
    return std::nullopt;
}

// The first output whose file could not be written now, with the reason.
std::optional<std::string> UnwritableOutput(const std::vector<Output>& outputs)
{
    for (const auto& [option, path] : outputs)
        if (const std::string reason = WhyFileCannotBeWritten(path); !reason.empty())
            return "--" + option + "=" + path + " cannot be written (" + reason + "); nothing was run";
    return std::nullopt;
}

// The typed values, each as its option gave it last where only one counts.
ProgramOptions TypedOptions(const std::vector<std::string>& parameters, const ParsedOptions& parsed)
{
    ProgramOptions options;
    options.AnyParameter = !parameters.empty();
    options.Clean = SwitchGiven(parameters, 'C');
    options.Benchmark = SwitchGiven(parameters, 'B');
    options.Validate = SwitchGiven(parameters, 'V');
    options.Help = parsed.Given("help");
    options.Version = parsed.Given("version");
    options.CandidateSources = parsed.ValuesOf("candidates");
    options.FilterPatterns = parsed.ValuesOf("filter");
    // The outer loop runs over the values, not the formats, so that --csv=a --json=b --csv=c gives
    // three requests in just that order. LastExport relies on it.
    for (const auto& [option, value] : parsed.Values)
        for (const ExportFormat& format : ExportFormats())
            if (format.Option == option)
                options.Exports.push_back({format.Id, value});
    options.Charts = parsed.ValuesOf("chart");
    options.CompareFiles = parsed.ValuesOf("compare");
    // Without a format from ComparisonFormatNamed, CompareFormat keeps its default, Markdown.
    if (const std::optional<ComparisonFormat> format = ComparisonFormatNamed(LastValue(parsed, "format")))
        options.CompareFormat = *format;
    options.Instructions = parsed.Given("instructions");
    options.Duel = parsed.Given("duel");
    // Only the last --duel counts: after --duel=a,b --duel=c the names are just c.
    options.DuelSettings.Names = SplitAtCommas(LastValue(parsed, "duel"));
    if (const std::optional<double> seconds = PositiveSeconds(LastValue(parsed, "duel-time")))
        options.DuelSettings.Seconds = *seconds;
    // Any text but "duet" leaves the method at Interleaved; Misuses refuses what is neither name.
    if (LastValue(parsed, "duel-method") == "duet")
        options.DuelSettings.Method = DuelMethod::Duet;
    options.SubmitUrl = LastValue(parsed, "submit");
    // Jobs stays empty both without --jobs and with a value that WorkerCount refuses. Only the
    // error from Misuses keeps the second case from being taken for "every usable one".
    if (parsed.Given("jobs"))
        options.Jobs = WorkerCount(LastValue(parsed, "jobs"));
    options.Unknown = parsed.Unknown;
    return options;
}

// Every rule about which options belong together and which values they
// take, in the order their messages are given. Each rule says at most one
// thing, the first misuse it finds.
std::vector<std::string> Misuses(const ParsedOptions& parsed, const ProgramOptions& options, bool chartsInBuild)
{
    // The parser's own errors come first, and the rules below append to them.
    std::vector<std::string> errors = parsed.Errors;
    const auto say = [&errors](std::string message) { errors.push_back(std::move(message)); };
    const bool exports = !options.Exports.empty();
    const bool compare = !options.CompareFiles.empty();

    // Every --jobs value is checked, though only the last one is used: --jobs=x --jobs=4 is still
    // a misuse.
    for (const std::string& value : parsed.ValuesOf("jobs"))
        if (!WorkerCount(value)) {
            say("option --jobs needs N, a whole number of workers from 1 up, not \"" + value + "\"");
            break;
        }

    // A chart needs the build to draw it and something to draw; its file
    // says how by its name.
    if (!options.Charts.empty()) {
        // The iterator may be the end; it is dereferenced only in the branch that has ruled this
        // out.
        const auto unknown = std::find_if(options.Charts.begin(), options.Charts.end(), [](const std::string& path) {
            return ChartFileKindOf(path) == ChartFileKind::Unknown;
        });
        if (!chartsInBuild)
            say("--chart: charts are not in this build");
        else if (!options.BatchSwitch() && !compare && !options.Duel && !options.Instructions)
            say("--chart draws the chart of a batch or a comparison: give /B, /V or --compare with it");
        else if (unknown != options.Charts.end())
            say("--chart: " + UnknownChartFileMessage(*unknown));
    }

    // Options that belong with others would quietly do nothing without
    // them, and a comparison runs no batch.
    if (options.Duel && (options.AnySwitch() || compare))
        say("--duel runs no batch; give it without /B, /V, /C and --compare");
    else if (exports && !options.BatchSwitch() && !options.Instructions && !options.Duel)
        say("--json and --csv write a batch's results; give /B or /V with them");
    else if (!options.SubmitUrl.empty() && !options.BatchSwitch() && !options.Instructions && !options.Duel)
        say("--submit posts a batch's results; give /B or /V (or --duel or --instructions) with it");
    else if (parsed.Given("format") && !compare)
        say("--format is the format of the --compare table; give --compare with it");
    else if (compare && (options.AnySwitch() || exports))
        say("--compare runs no batch; give it without /B, /V, /C, --json and --csv");
    else if (options.Instructions && (options.AnySwitch() || compare))
        say("--instructions runs alone; give it without /B, /V, /C and --compare");

    // This stands outside the chain above, so a --submit without a batch and with a bad address
    // gets two messages.
    if (!options.SubmitUrl.empty())
        if (const std::optional<std::string> submit = SubmitOptionError(options.SubmitUrl))
            say(*submit);

    // Built from the parsed values, since options keeps exports and charts in separate lists,
    // without the option names that the messages quote.
    const std::vector<Output> outputs = OutputsOf(parsed);
    if (const std::optional<std::string> clash = SharedOutputFile(outputs))
        say(*clash);
    // Only a batch, a duel or a count measures for minutes before it
    // writes; a comparison prints its table first and then says what it
    // could not write.
    if (options.BatchSwitch() || options.Duel || options.Instructions)
        if (const std::optional<std::string> unwritable = UnwritableOutput(outputs))
            say(*unwritable);

    // Given is asked first because a missing --duel-time also reads as "", which is no positive
    // number.
    if (parsed.Given("duel-time") && !PositiveSeconds(LastValue(parsed, "duel-time")))
        say("--duel-time needs a number of seconds above 0, not '" + LastValue(parsed, "duel-time") + "'");
    // Only the last value is judged here, unlike --jobs: --duel-method=x --duel-method=duet
    // passes.
    if (const std::string method = LastValue(parsed, "duel-method");
        parsed.Given("duel-method") && method != "interleaved" && method != "duet")
        say("--duel-method is interleaved or duet, not '" + method + "'");
    // Independent of the two value checks, so --duel-time=0 without --duel is told both things.
    if ((parsed.Given("duel-time") || parsed.Given("duel-method")) && !options.Duel)
        say("--duel-time and --duel-method belong to a duel; give --duel with them");

    const std::string format = LastValue(parsed, "format");
    if (compare && !format.empty() && !ComparisonFormatNamed(format))
        say("--format takes markdown, csv or json, not \"" + format + "\"");
    return errors;
}

}  // namespace

std::string ProgramOptions::LastExport(ExportFormatId format) const
{
    // Exports is in command-line order, so the first match from the back is the one given last.
    for (auto request = Exports.rbegin(); request != Exports.rend(); ++request)
        if (request->Format == format)
            return request->Path;
    return {};
}

ProgramOptions ReadProgramOptions(const std::vector<std::string>& parameters, bool chartsInBuild)
{
    const ParsedOptions parsed = ParseLongOptions(parameters, ProgramLongOptions());
    ProgramOptions options = TypedOptions(parameters, parsed);
    // Misuses needs parsed beside options, since a typed field no longer shows the text that was
    // refused: --jobs=0 leaves Jobs as empty as no --jobs does.
    options.Errors = Misuses(parsed, options, chartsInBuild);
    return options;
}
