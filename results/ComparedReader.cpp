// Reading the totals of results files and of our JSON files for a
// comparison. Nothing is guessed: a file that holds anything the reader
// does not know for certain is kept out, with the place and the reason.
#include "results/ComparedResults.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <sstream>

namespace {

using Json = nlohmann::json;

struct Refusal {
    int Line;  // of a results file; the entry's number in a JSON file
    std::string Reason;
};

std::vector<std::string> SplitLines(const std::string& content)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

// An unsigned decimal as the report writes it: digits only, within 32 bits.
std::optional<uint32_t> ReportNumber(const std::string& field)
{
    if (field.empty() || field.size() > 10 || (field.size() > 1 && field[0] == '0'))
        return std::nullopt;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size() || value > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

// --- results files ---

// The first header line of a block:
//   [<date> <time>] Running "<executable>" <batch word> version <version> with compiler settings: "<settings>".
// Read by plain searches, which take any length of line in their stride.
struct BlockHeader {
    std::string Date;
    std::string Program;
    std::string BatchWord;
    std::string Version;
    std::string Settings;
};

std::optional<BlockHeader> ReadBlockHeader(const std::string& line)
{
    static constexpr std::string_view Running = "] Running \"";
    static constexpr std::string_view Settings = " with compiler settings: \"";
    if (!line.starts_with('[') || !line.ends_with("\"."))
        return std::nullopt;
    const std::size_t running = line.find(Running);
    if (running == std::string::npos)
        return std::nullopt;
    const std::size_t program = running + Running.size();
    for (const char* word : {"benchmark", "validation"}) {
        const std::string marker = std::string("\" ") + word + " version ";
        const std::size_t at = line.find(marker, program);
        if (at == std::string::npos)
            continue;
        const std::size_t version = at + marker.size();
        const std::size_t settings = line.find(Settings, version);
        if (settings == std::string::npos || settings == version)
            continue;
        const std::string number = line.substr(version, settings - version);
        if (number.find(' ') != std::string::npos)
            continue;
        const std::size_t settingsText = settings + Settings.size();
        const std::size_t dateEnd = std::min(line.find(' '), running);
        return BlockHeader{line.substr(1, dateEnd - 1), line.substr(program, at - program), word, number,
                           line.substr(settingsText, line.size() - 2 - settingsText)};
    }
    return std::nullopt;
}

// The machine tag that the results file's name carries, if it is named as
// the tool names them (StrLComp_<version>_Benchmark_<tag>.txt); empty when
// it is named otherwise.
std::string TagOfFileName(const std::string& name)
{
    static constexpr std::string_view Kind = "_Benchmark_";
    const std::string leaf = std::filesystem::path(name).filename().string();
    const std::size_t kind = leaf.find(Kind);
    if (!leaf.starts_with("StrLComp_") || !leaf.ends_with(".txt") || kind == std::string::npos)
        return "";
    const std::size_t tag = kind + Kind.size();
    if (tag + 4 >= leaf.size())
        return "";
    return leaf.substr(tag, leaf.size() - 4 - tag);
}

// The processor's name from a second header line, OS: "<os>". CPU :"<cpu>, <clock> MHz... / <features>".
std::string CpuNameOf(const std::string& line2)
{
    static constexpr std::string_view Cpu = "CPU :\"";
    const std::size_t cpu = line2.find(Cpu);
    if (cpu == std::string::npos)
        return line2;
    const std::size_t start = cpu + Cpu.size();
    const std::size_t end = line2.find_first_of(",/\"", start);
    std::string name = line2.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// One report line of a benchmark block: a total, a failure, nothing (lines
// of other commands) or a refusal.
std::optional<Refusal> ReadReportLine(const std::string& line, int number, ComparedSource& source)
{
    const std::vector<std::string> fields = SplitTabs(line);
    const bool named = !fields[0].empty() && fields.size() >= 2 && fields[1].size() == 1 &&
                       std::isxdigit(static_cast<unsigned char>(fields[1][0]));
    if (named && fields.size() == 2)
        return std::nullopt;  // Align Check
    if (named && fields.size() == 3 && (fields[2] == "Passed" || fields[2] == "Failed")) {
        if (fields[2] == "Failed")
            source.Failures.push_back(fields[0]);
        return std::nullopt;  // a validation line in a benchmark report
    }
    if (named && fields.size() == 6 && fields[2] == "Failed" && fields[3] == "9999" && fields[4] == "9999" &&
        fields[5] == "9999") {
        source.Failures.push_back(fields[0]);  // a benchmark that failed has no total
        return std::nullopt;
    }
    if (named && fields.size() == 6) {
        const auto t1 = ReportNumber(fields[2]), t2 = ReportNumber(fields[3]), t3 = ReportNumber(fields[4]),
                   total = ReportNumber(fields[5]);
        // Summed wide: three times that overflow 32 bits make no total.
        if (t1 && t2 && t3 && total && uint64_t{*t1} + *t2 + *t3 == *total) {
            source.Totals.emplace_back(fields[0], *total);
            return std::nullopt;
        }
        if (t1 && t2 && t3 && total)
            return Refusal{number, "the total is not the sum of the three times"};
    }
    return Refusal{number, "a line that is no report line of a benchmark"};
}

// The index of the line after the block that starts at `first`.
std::size_t EndOfBlock(const std::vector<std::string>& lines, std::size_t first)
{
    while (first < lines.size() && !lines[first].empty())
        ++first;
    return first;
}

// The build that a block's program name tells: the 32-bit tool is named
// for its build; a program of another name is shown by that name.
std::string BuildOfProgram(const std::string& program)
{
    if (program == "strlcomp-bench")
        return "x86-64";
    if (program == "strlcomp-bench-i386")
        return "i386";
    return program;
}

// One column per machine and build: blocks whose second header line, program,
// compiler settings and version agree. Their dates never split them.
struct TextColumn {
    std::string Key;
    std::string CpuName;
    std::string Build;
    std::string FirstDate;
    std::string LastDate;
    ComparedSource Source;
};

void ReadResultsText(const std::string& name, const std::string& content, ComparedInput& input)
{
    const auto problem = [&](int line, std::string reason) {
        input.Problems.push_back({name, line, false, std::move(reason)});
    };
    if (content.find('\0') != std::string::npos)
        return problem(0, "not a results file: it holds binary data");
    const std::vector<std::string> lines = SplitLines(content);
    std::vector<TextColumn> columns;
    bool headerSeen = false;
    for (std::size_t i = 0; i < lines.size();) {
        const int number = static_cast<int>(i) + 1;
        if (lines[i].empty()) {
            ++i;
            continue;
        }
        const std::size_t end = EndOfBlock(lines, i);
        const std::optional<BlockHeader> header = ReadBlockHeader(lines[i]);
        if (!header && !headerSeen)
            return problem(number, "not a results file: no block header");
        headerSeen = true;
        if (!header) {
            problem(number, "a line outside the blocks that is no block header");
        } else if (i + 1 >= end || !lines[i + 1].starts_with("OS: \"")) {
            problem(number + 1, "the block header has no second line");
        } else if (header->BatchWord == "validation") {
            problem(number, "validation results, which have no totals to compare");
        } else {
            ComparedSource block;
            std::optional<Refusal> refusal;
            for (std::size_t line = i + 2; line < end && !refusal; ++line)
                refusal = ReadReportLine(lines[line], static_cast<int>(line) + 1, block);
            if (refusal) {
                problem(refusal->Line, refusal->Reason + "; the block of line " + std::to_string(number) +
                                           " is left out");
            } else {
                const std::string key = lines[i + 1] + '\n' + header->Program + '\n' + header->Settings + '\n' +
                                        header->Version;
                auto column = std::find_if(columns.begin(), columns.end(),
                                           [&](const TextColumn& c) { return c.Key == key; });
                if (column == columns.end()) {
                    columns.push_back(
                        {key, CpuNameOf(lines[i + 1]), BuildOfProgram(header->Program), header->Date, header->Date, {}});
                    column = columns.end() - 1;
                    column->Source.Version = header->Version;
                }
                column->LastDate = header->Date;
                auto& totals = column->Source.Totals;
                totals.insert(totals.end(), block.Totals.begin(), block.Totals.end());
                auto& failures = column->Source.Failures;
                failures.insert(failures.end(), block.Failures.begin(), block.Failures.end());
            }
        }
        i = end;
    }
    if (!headerSeen)
        return problem(0, "not a results file: no block header");
    // The file's name tells the machine, when it holds one machine's blocks;
    // the processor's name tells them apart where it holds several.
    const std::string tag = TagOfFileName(name);
    for (TextColumn& column : columns) {
        ComparedSource& source = column.Source;
        source.File = name;
        source.FromText = true;
        const std::string machine = !tag.empty() && columns.size() == 1 ? tag : column.CpuName;
        source.Label = machine + " " + column.Build + " " + column.FirstDate +
                       (column.LastDate != column.FirstDate ? " to " + column.LastDate : "");
        if (source.Totals.empty() && source.Failures.empty())
            continue;
        input.Sources.push_back(std::move(source));
    }
}

// --- JSON files ---

const Json* Member(const Json& object, const char* name)
{
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

const Json* StringMember(const Json& object, const char* name)
{
    const Json* member = Member(object, name);
    return member && member->is_string() ? member : nullptr;
}

// A total as the report's field holds it: a whole number within 32 bits,
// also when a tool that rewrote the file wrote it as 9.0.
std::optional<double> JsonTotal(const Json* total)
{
    if (!total)
        return std::nullopt;
    if (total->is_number_unsigned() && total->get<uint64_t>() <= UINT32_MAX)
        return static_cast<double>(total->get<uint64_t>());
    if (total->is_number_float()) {
        const double value = total->get<double>();
        if (value >= 0 && value <= UINT32_MAX && value == std::floor(value))
            return value;
    }
    return std::nullopt;
}

// The report lines whose kept run of any sub-benchmark was disturbed.
std::set<int64_t> DisturbedReportLines(const Json& benchmarks)
{
    std::set<int64_t> lines;
    for (const Json& entry : benchmarks) {
        if (!entry.is_object())
            continue;
        const Json* kept = Member(entry, "kept_run");
        const Json* disturbed = Member(entry, "disturbed");
        const Json* line = Member(entry, "report_line");
        if (kept && *kept == true && disturbed && *disturbed == true && line && line->is_number_integer())
            lines.insert(line->get<int64_t>());
    }
    return lines;
}

// The names of the failed benchmarks and validations.
void ReadJsonFailures(const Json& document, ComparedSource& source)
{
    for (const char* list : {"failed_benchmarks", "validations"}) {
        const Json* entries = Member(document, list);
        if (!entries || !entries->is_array())
            continue;
        for (const Json& entry : *entries) {
            const Json* name = entry.is_object() ? StringMember(entry, "name") : nullptr;
            const Json* verdict = entry.is_object() ? Member(entry, "verdict") : nullptr;
            if (name && (std::string_view(list) == "failed_benchmarks" || (verdict && *verdict == "Failed")))
                source.Failures.push_back(name->get<std::string>());
        }
    }
}

std::optional<Refusal> ReadJsonText(const std::string& name, const std::string& content, ComparedSource& source)
{
    Json document;
    try {
        document = Json::parse(content);
    } catch (const Json::exception& error) {  // a syntax error, or a number out of range
        return Refusal{0, std::string("damaged JSON: ") + error.what()};
    }
    const Json* context = document.is_object() ? Member(document, "context") : nullptr;
    const Json* benchmarks = document.is_object() ? Member(document, "benchmarks") : nullptr;
    if (!context || !context->is_object() || !benchmarks || !benchmarks->is_array())
        return Refusal{0, "not a JSON file of benchmark results"};
    const Json* version = StringMember(*context, "version");
    const Json* tag = StringMember(*context, "machine_tag");
    if (!version || !tag)
        return Refusal{0, "a JSON file of another tool: its context has no version and machine tag of ours"};
    source.Version = version->get<std::string>();
    const Json* date = StringMember(*context, "date");
    const std::string machine = !tag->get<std::string>().empty() ? tag->get<std::string>() : TagOfFileName(name);
    source.Label = machine.empty() ? name : machine;
    if (const Json* build = StringMember(*context, "build"); build && !build->get<std::string>().empty())
        source.Label += " " + build->get<std::string>();
    if (date && !date->get<std::string>().empty())
        source.Label += " " + date->get<std::string>().substr(0, 10);
    if (const Json* quick = Member(*context, "quick_run"); quick && quick->is_boolean())
        source.Kind = quick->get<bool>() ? RunKind::Quick : RunKind::Real;

    // Every report line's total is on each of its entries; the first timed
    // run of its first sub-benchmark stands for the line.
    const std::set<int64_t> disturbed = DisturbedReportLines(*benchmarks);
    int entryNumber = 0;
    for (const Json& entry : *benchmarks) {
        ++entryNumber;
        if (!entry.is_object())
            return Refusal{entryNumber, "a benchmark entry that is no object"};
        const Json* runType = StringMember(entry, "run_type");
        const Json* entryName = StringMember(entry, "name");
        const Json* index = Member(entry, "repetition_index");
        if (!runType || !entryName)
            return Refusal{entryNumber, "a benchmark entry without name or run type"};
        if (*runType != "iteration" || !index || *index != 0 || !entryName->get<std::string>().ends_with("/Benchmark1"))
            continue;
        const Json* candidate = StringMember(entry, "candidate");
        const std::optional<double> total = JsonTotal(Member(entry, "total_time"));
        if (!candidate || candidate->get<std::string>().empty() || !total)
            return Refusal{entryNumber, "a benchmark entry without its candidate and total"};
        const Json* line = Member(entry, "report_line");
        if (line && line->is_number_integer() && disturbed.count(line->get<int64_t>()))
            source.DisturbedTotals.push_back(source.Totals.size());
        source.Totals.emplace_back(candidate->get<std::string>(), *total);
    }
    ReadJsonFailures(document, source);
    return std::nullopt;
}

// Results files start with a block header, which opens a bracket too.
bool LooksLikeJson(const std::string& content)
{
    const std::size_t first = content.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    if (content[first] == '{')
        return true;
    const std::size_t end = content.find_first_of("\r\n", first);
    return content[first] == '[' &&
           !ReadBlockHeader(content.substr(first, end == std::string::npos ? std::string::npos : end - first));
}

ComparedInput Refused(const std::string& name, const Refusal& refusal, bool inJson = false)
{
    ComparedInput input;
    input.Problems.push_back({name, refusal.Line, inJson, refusal.Reason});
    return input;
}

// Editors on some systems put a byte-order mark in front of UTF-8 text.
std::string WithoutByteOrderMark(const std::string& content)
{
    return content.starts_with("\xEF\xBB\xBF") ? content.substr(3) : content;
}

}  // namespace

ComparedInput ReadComparedText(const std::string& name, const std::string& fileContent)
{
    if (fileContent.empty())
        return Refused(name, {0, "empty"});
    if (fileContent.size() > MaxComparedFileBytes)
        return Refused(name, {0, "too large to be results (the limit is 16 MiB)"});
    const std::string content = WithoutByteOrderMark(fileContent);
    ComparedInput input;
    if (LooksLikeJson(content)) {
        ComparedSource source;
        source.File = name;
        if (const std::optional<Refusal> refusal = ReadJsonText(name, content, source))
            return Refused(name, *refusal, true);
        if (!source.Totals.empty() || !source.Failures.empty())
            input.Sources.push_back(std::move(source));
    } else {
        ReadResultsText(name, content, input);
    }
    if (!input.Read() && input.Problems.empty())
        input.Problems.push_back({name, 0, false, "holds no benchmark totals"});
    return input;
}

ComparedInput ReadComparedFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return Refused(path, {0, std::filesystem::exists(path, error) ? "not a regular file" : "no such file"});
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return Refused(path, {0, "cannot be read: " + error.message()});
    if (size > MaxComparedFileBytes)
        return Refused(path, {0, "too large to be results (the limit is 16 MiB)"});
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Refused(path, {0, "cannot be read"});
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return Refused(path, {0, "cannot be read"});
    return ReadComparedText(path, content.str());
}
