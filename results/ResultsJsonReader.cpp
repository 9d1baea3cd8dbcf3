/*
 * Checks a JSON document field by field and builds a StoredRun from it. The small typed readers at
 * the top throw a SchemaFault at the first field that is wrong, and ReadResultsJson alone catches
 * it, so a fault at any depth drops the whole run. The context is read first; a "duel" or "counts"
 * key then selects a reader of its own, and any other document is read as a batch. For a batch,
 * the timed, failed and validation entries meet in one LineTable keyed by report line, and the
 * sums are checked only after all entries are in.
 */
#include "results/ResultsJsonReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <climits>
#include <cstdint>
#include <set>
#include <tuple>
#include <utility>

namespace {

using Json = nlohmann::json;

// The first fault found, with the place it was found at.
struct SchemaFault {
    std::string Text;
};

// Never returns, so the code after a failed test can use the value without a further branch. The
// place is a path such as "benchmarks[3].name".
[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
    throw SchemaFault{where + ": " + what};
}

// The reference points into the document, which must outlive it. Callers pass their value through
// Object first, so that a value of the wrong type is named as such and not as a missing field.
const Json& Required(const Json& object, const std::string& where, const char* name)
{
    const auto found = object.find(name);
    if (found == object.end())
        Fail(where + "." + name, "missing");
    return *found;
}

// A NUL ends a text in some databases and not in others; the tool never
// writes one.
std::string Text(const Json& object, const std::string& where, const char* name)
{
    const Json& value = Required(object, where, name);
    if (!value.is_string())
        Fail(where + "." + name, "not a string");
    std::string text = value.get<std::string>();
    if (text.find('\0') != std::string::npos)
        Fail(where + "." + name, "holds a NUL character");
    return text;
}

// Only an absent field gives the empty text. A field that is there must still be a string, so null
// is refused.
std::string OptionalText(const Json& object, const std::string& where, const char* name)
{
    return object.contains(name) ? Text(object, where, name) : std::string();
}

// Both bounds are allowed values. A number written with a fraction, such as 1.0, is no integer
// here.
int64_t Integer(const Json& object, const std::string& where, const char* name, int64_t low, int64_t high)
{
    const Json& value = Required(object, where, name);
    // The parser keeps large positive integers as unsigned; one above INT64_MAX would turn
    // negative in the conversion below, so it is refused before.
    if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX)))
        Fail(where + "." + name, "not an integer");
    const int64_t number = value.get<int64_t>();
    if (number < low || number > high)
        Fail(where + "." + name, "out of range (" + std::to_string(number) + ")");
    return number;
}

// Takes whole numbers too and converts them, so a time of 12 and one of 12.0 read the same.
double Number(const Json& object, const std::string& where, const char* name)
{
    const Json& value = Required(object, where, name);
    if (!value.is_number())
        Fail(where + "." + name, "not a number");
    return value.get<double>();
}

bool Flag(const Json& object, const std::string& where, const char* name)
{
    const Json& value = Required(object, where, name);
    if (!value.is_boolean())
        Fail(where + "." + name, "not true or false");
    return value.get<bool>();
}

const Json& Array(const Json& object, const std::string& where, const char* name)
{
    const Json& value = Required(object, where, name);
    if (!value.is_array())
        Fail(where + "." + name, "not an array");
    return value;
}

// Takes the value itself rather than a field's name, since array items and the document's root
// have no name to look up.
const Json& Object(const Json& value, const std::string& where)
{
    if (!value.is_object())
        Fail(where, "not an object");
    return value;
}

// Counts from 0, as the array does: the first entry is "benchmarks[0]".
std::string Item(const char* list, std::size_t index)
{
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Ids become keys of the store and parts of the page's links: letters,
// digits and dashes, as the tool writes them.
std::string Identifier(const std::string& value, const std::string& where, bool mayBeEmpty)
{
    if (value.empty() && !mayBeEmpty)
        Fail(where, "empty");
    // The ranges are compared directly, so the answer depends neither on the locale nor on the
    // sign of char. An empty id that is allowed passes, having no character to fail on.
    if (value.size() > 64 || !std::all_of(value.begin(), value.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
        }))
        Fail(where, "not an id of letters, digits and dashes");
    return value;
}

// Also keeps report line numbers within int, to which LineTable and its lines narrow them.
constexpr int64_t MaxReportLine = 1'000'000;
// Serves as the highest scaled time or total and as the mask that cuts a sum to 32 bits.
constexpr int64_t MaxUnsigned32 = 0xFFFFFFFF;

void ReadContext(const Json& context, StoredRun& run)
{
    const std::string where = "context";
    // Any version from 1 up is let through here, so that another version is answered with the
    // clear message below before a field is found missing.
    const int64_t schema = Integer(context, where, "schema_version", 1, INT64_MAX);
    if (schema != 2)
        Fail(where + ".schema_version", "version " + std::to_string(schema) + " is not the one this server reads (2)");
    run.RunId = Identifier(Text(context, where, "run_id"), where + ".run_id", false);
    // The run's key is its id, which is why an empty run_id is refused while an absent machine_id
    // is not.
    run.Key = run.RunId;
    run.Date = Text(context, where, "date");
    run.Version = Text(context, where, "version");
    run.Build = Text(context, where, "build");
    run.Compiler = Text(context, where, "compiler");
    run.CompilerSettings = Text(context, where, "compiler_settings");
    run.Machine.MachineId = Identifier(OptionalText(context, where, "machine_id"), where + ".machine_id", true);
    run.Machine.Tag = Text(context, where, "machine_tag");
    run.Machine.CpuDescription = Text(context, where, "cpu_description");
    // Derived from the description, not read from a field of its own.
    run.Machine.Cpu = CpuNameOfDescription(run.Machine.CpuDescription);
    run.Machine.Os = Text(context, where, "os");
    run.Machine.TargetClass = Text(context, where, "target_class");
    if (context.contains("quick_run"))
        run.Quick = Flag(context, where, "quick_run");
}

// A document without "candidates" gives an empty map, and every line then gets the origin
// "unknown". Of two entries with the same name the later one counts.
std::map<std::string, std::string> ReadOrigins(const Json& document)
{
    std::map<std::string, std::string> origins;
    if (!document.contains("candidates"))
        return origins;
    const Json& candidates = Array(document, "document", "candidates");
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string where = Item("candidates", i);
        const Json& entry = Object(candidates[i], where);
        origins[Text(entry, where, "name")] = Text(entry, where, "origin");
    }
    return origins;
}

// The lines of a batch, by report line, each met first by any of its
// entries; the entries that follow must agree with it.
class LineTable {
public:
    explicit LineTable(std::map<std::string, std::string> origins) : Origins(std::move(origins)) {}

    StoredLine& Line(int64_t number, const std::string& candidate, const std::string& digit,
                     const std::string& verdict, const std::string& where)
    {
        // Adds an empty line only where the number is new; otherwise it gives the one stored
        // before, and `added` tells the two cases apart.
        auto [found, added] = Lines.try_emplace(number);
        StoredLine& line = found->second;
        if (added) {
            line.Number = static_cast<int>(number);
            line.Candidate = candidate;
            line.Digit = digit;
            line.Verdict = verdict;
            const auto origin = Origins.find(candidate);
            line.Origin = origin == Origins.end() ? "unknown" : origin->second;
        } else if (line.Candidate != candidate || line.Digit != digit || line.Verdict != verdict) {
            Fail(where, "report line " + std::to_string(number) + " is another line's already");
        }
        return line;
    }

    // Gives the lines by ascending number, whatever order the entries came in. It moves them out,
    // so it is called once, after the last entry has been read.
    std::vector<StoredLine> Take()
    {
        std::vector<StoredLine> lines;
        for (auto& [number, line] : Lines)
            lines.push_back(std::move(line));
        return lines;
    }

private:
    std::map<std::string, std::string> Origins;
    std::map<int64_t, StoredLine> Lines;
};

// "StrLComp_RTL_a/Benchmark2" is sub-benchmark 2 of its candidate.
int SubBenchmarkOfName(const std::string& name, const std::string& where)
{
    static const std::string Marker = "/Benchmark";
    // The marker has ten characters and one digit follows it, so a name has at least eleven. The
    // size is tested first because the subtraction would wrap round on a shorter name.
    // "A/Benchmark2" has twelve: the marker is compared at 1 and the last character gives 2.
    if (name.size() < Marker.size() + 1 ||
        name.compare(name.size() - Marker.size() - 1, Marker.size(), Marker) != 0 || name.back() < '1' ||
        name.back() > '3')
        Fail(where + ".name", "not a sub-benchmark's name (candidate/Benchmark1 to 3)");
    return name.back() - '0';
}

// Each timed run is an entry of its own and repeats the scaled time of its sub-benchmark and the
// total of its report line. The repeats must agree, and the run itself is added to the line's
// TimedRuns.
void ReadBenchmarkEntries(const Json& benchmarks, LineTable& lines)
{
    // Report line, sub-benchmark and repetition together name one timed run, over the whole array.
    std::set<std::tuple<int64_t, int, int64_t>> timedRuns;
    for (std::size_t i = 0; i < benchmarks.size(); ++i) {
        const std::string where = Item("benchmarks", i);
        const Json& entry = Object(benchmarks[i], where);
        const std::string runType = Text(entry, where, "run_type");
        const std::string name = Text(entry, where, "name");
        const std::string candidate = Text(entry, where, "candidate");
        if (candidate.empty())
            Fail(where + ".candidate", "empty");
        const std::string digit = Text(entry, where, "alignment_digit");
        const int64_t number = Integer(entry, where, "report_line", 1, MaxReportLine);
        // Skipped only after the common fields have been checked, so a malformed aggregate still
        // refuses the document. It adds no line to the table.
        if (runType == "aggregate")
            continue;  // worked out again from the timed runs wherever needed
        if (runType != "iteration")
            Fail(where + ".run_type", "neither \"iteration\" nor \"aggregate\"");
        const int sub = SubBenchmarkOfName(name, where);
        const int64_t repetition = Integer(entry, where, "repetition_index", 0, 1000);
        StoredLine& line = lines.Line(number, candidate, digit, "Timed", where);
        const int64_t scaled = Integer(entry, where, "scaled_time", 0, MaxUnsigned32);
        const int64_t total = Integer(entry, where, "total_time", 0, MaxUnsigned32);
        // Sub-benchmarks 1 to 3 lie at 0 to 2. The slot is empty until the first entry for it.
        auto& time = line.Times[static_cast<std::size_t>(sub - 1)];
        // The first entry sets the values and each later one must repeat them: 100 in repetition 0
        // and 101 in repetition 1 of the same sub-benchmark is a fault. The total is compared
        // across all three sub-benchmarks.
        if ((time && *time != scaled) || (line.Total && *line.Total != total))
            Fail(where, "its times differ from those of the other entries of report line " + std::to_string(number));
        time = scaled;
        line.Total = total;
        if (!timedRuns.emplace(number, sub, repetition).second)
            Fail(where, "a timed run that an earlier entry has already");
        // Fields within the braces are read from left to right, so the first bad one is the one
        // reported.
        line.TimedRuns.push_back({sub, static_cast<int>(repetition), Number(entry, where, "run_real_time"),
                                  Flag(entry, where, "kept_run"), Flag(entry, where, "disturbed"),
                                  Text(entry, where, "disturbance")});
    }
}

// A timed line has all three sub-benchmarks, and its total is their sum
// in the report's unsigned 32-bit field, as the tool writes it.
void CheckTimedLines(const std::vector<StoredLine>& lines)
{
    // Needs the finished lines, as the three times of a line come from separate entries.
    for (const StoredLine& line : lines) {
        if (line.Verdict != "Timed")
            continue;
        const std::string where = "report line " + std::to_string(line.Number);
        uint64_t sum = 0;
        for (std::size_t sub = 0; sub < line.Times.size(); ++sub) {
            if (!line.Times[sub])
                Fail(where, "it has no entry of Benchmark" + std::to_string(sub + 1));
            sum += static_cast<uint64_t>(*line.Times[sub]);
        }
        // The sum is built in 64 bits and then cut: 4294967295, 1 and 4 make 4294967300, which
        // must be stored as 4. Total has a value here, because ReadBenchmarkEntries sets it along
        // with every time.
        if (static_cast<int64_t>(sum & MaxUnsigned32) != *line.Total)
            Fail(where, "its total_time is not the sum of its three scaled times");
    }
}

void ReadFailedBenchmarks(const Json& failed, LineTable& lines)
{
    for (std::size_t i = 0; i < failed.size(); ++i) {
        const std::string where = Item("failed_benchmarks", i);
        const Json& entry = Object(failed[i], where);
        const int64_t number = Integer(entry, where, "report_line", 1, MaxReportLine);
        // A report line that already has timed runs is refused here, since its verdict "Timed" is
        // not "Failed". The lines made here have no times and are passed over by CheckTimedLines.
        StoredLine& line =
            lines.Line(number, Text(entry, where, "name"), Text(entry, where, "alignment_digit"), "Failed", where);
        line.Failure = Text(entry, where, "error_message");
    }
}

void ReadValidations(const Json& validations, LineTable& lines)
{
    for (std::size_t i = 0; i < validations.size(); ++i) {
        const std::string where = Item("validations", i);
        const Json& entry = Object(validations[i], where);
        const std::string verdict = Text(entry, where, "verdict");
        // Tested before the table sees it, so that a line's verdict is only ever "Timed", "Passed"
        // or "Failed", and "Timed" comes from timed runs alone.
        if (verdict != "Passed" && verdict != "Failed")
            Fail(where + ".verdict", "neither \"Passed\" nor \"Failed\"");
        const int64_t number = Integer(entry, where, "report_line", 1, MaxReportLine);
        StoredLine& line =
            lines.Line(number, Text(entry, where, "name"), Text(entry, where, "alignment_digit"), verdict, where);
        // An entry without a "failure" field leaves the text empty.
        line.Failure = OptionalText(entry, where, "failure");
    }
}

void ReadDuel(const Json& document, StoredRun& run)
{
    // Of "duel" only its being an object is checked; the standings stand beside it at the top of
    // the document, and an empty array of them is accepted.
    Object(Required(document, "document", "duel"), "duel");
    const Json& standings = Array(document, "document", "standings");
    for (std::size_t i = 0; i < standings.size(); ++i) {
        const std::string where = Item("standings", i);
        const Json& entry = Object(standings[i], where);
        run.Standings.push_back({Text(entry, where, "candidate"), Text(entry, where, "baseline"),
                                 Text(entry, where, "sub_benchmark"), Number(entry, where, "ratio"),
                                 Number(entry, where, "low"), Number(entry, where, "high"),
                                 Integer(entry, where, "rounds", 0, INT64_MAX)});
    }
}

// Every figure of a counted pass is a number per call; the whole pass's
// figures and the call count are left to the export.
void ReadCounts(const Json& benchmarks, StoredRun& run)
{
    for (std::size_t i = 0; i < benchmarks.size(); ++i) {
        const std::string where = Item("benchmarks", i);
        const Json& entry = Object(benchmarks[i], where);
        const std::string name = Text(entry, where, "name");
        const int sub = SubBenchmarkOfName(name, where);
        // An entry that reports an error gives no counts, but its name has been checked by then.
        // Without the field, or with false, it is read on.
        if (entry.contains("error_occurred") && Flag(entry, where, "error_occurred"))
            continue;
        // SubBenchmarkOfName has made sure of the slash: "A/Benchmark2" gives the candidate "A".
        const std::string candidate = name.substr(0, name.rfind('/'));
        for (const auto& [figure, value] : entry.items()) {
            // Figures are taken by type and not from a list of names, so a new numeric field in
            // the export is stored without a change here. One that is not a figure per call has to
            // be excluded in this test.
            if (!value.is_number() || figure == "iterations" || figure.ends_with("_per_pass"))
                continue;
            run.Counts.push_back({candidate, "Benchmark" + std::to_string(sub), figure, value.get<double>()});
        }
    }
}

StoredRun ReadDocument(const Json& document)
{
    Object(document, "document");
    StoredRun run;
    run.Source = "json";
    const Json& context = Object(Required(document, "document", "context"), "context");
    ReadContext(context, run);
    // Asked before "counts", so a document with both is read as a duel.
    if (document.contains("duel")) {
        run.Kind = StoredRunKind::Duel;
        ReadDuel(document, run);
        return run;
    }
    if (context.contains("counts")) {
        run.Kind = StoredRunKind::Counts;
        ReadCounts(Array(document, "document", "benchmarks"), run);
        return run;
    }
    // The origins go in first, because a line gets its origin at the moment it is added.
    LineTable lines(ReadOrigins(document));
    // Both arrays must be there even when empty, as they also decide the kind of run below.
    const Json& benchmarks = Array(document, "document", "benchmarks");
    const Json& failed = Array(document, "document", "failed_benchmarks");
    ReadBenchmarkEntries(benchmarks, lines);
    ReadFailedBenchmarks(failed, lines);
    ReadValidations(Array(document, "document", "validations"), lines);
    run.Lines = lines.Take();
    CheckTimedLines(run.Lines);
    // Aggregates alone leave the table empty, so such a document is refused here.
    if (run.Lines.empty())
        Fail("document", "holds no benchmark or validation line");
    // One entry in either benchmark array makes the run a benchmark, even if it holds validations
    // too.
    run.Kind = benchmarks.empty() && failed.empty() ? StoredRunKind::Validation : StoredRunKind::Benchmark;
    return run;
}

}  // namespace

// In "Cpu A, 3000 MHz" the clock is found at 11 and the last ", " before it at 5, which leaves
// "Cpu A". The space after the comma matters: "3,000 MHz" is not cut inside its number. Without a
// clock rate or such a comma the text ends at the first " / ", or is kept whole if there is none.
std::string CpuNameOfDescription(const std::string& description)
{
    const std::size_t clock = description.find(" MHz");
    if (clock != std::string::npos) {
        const std::size_t comma = description.rfind(", ", clock);
        if (comma != std::string::npos)
            return description.substr(0, comma);
    }
    return description.substr(0, description.find(" / "));
}

ResultsJsonReading ReadResultsJson(std::string_view text)
{
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& error) {
        // The parser's message quotes what it last read: bytes of the
        // sender's, which go into logs and answers as plain characters only.
        std::string message = error.what();
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned, they fail the second. Either way they become "?".
        for (char& c : message)
            if (c < 0x20 || c > 0x7E)
                c = '?';
        return {std::nullopt, "not JSON: " + message};
    }
    try {
        // Either Run or Fault is filled, never both. Only SchemaFault is caught, so the readers
        // have to test a value's type before they call get: a type error thrown by the library
        // would pass this handler.
        return {ReadDocument(document), {}};
    } catch (const SchemaFault& fault) {
        return {std::nullopt, fault.Text};
    }
}
