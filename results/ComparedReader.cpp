// Reading the totals of results files and of our JSON files for a
// comparison. Nothing is guessed: a file that holds anything the reader
// does not know for certain is kept out, with the place and the reason.
#include "results/ComparedResults.h"
#include "results/ResultsFileBlocks.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>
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

// The machine tag that a benchmark results file's name carries; empty when
// it is named otherwise.
std::string BenchmarkFileTag(const std::string& name)
{
    const std::optional<ResultsFileName> fileName = ReadResultsFileName(name);
    return fileName && fileName->Kind == "Benchmark" ? fileName->Tag : "";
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
    const ResultsFileBlocks file = ReadResultsFileBlocks(content);
    if (file.FileFault)
        return problem(file.FileFault->Line, file.FileFault->Reason);
    std::vector<TextColumn> columns;
    for (const ResultsBlock& block : file.Blocks) {
        if (block.Header && !block.MachineLine.empty() && block.Header->BatchWord == "validation") {
            problem(block.FirstLine, "validation results, which have no totals to compare");
            continue;
        }
        if (block.Fault) {
            problem(block.Fault->Line, block.Fault->Reason);
            continue;
        }
        const ResultsBlockHeader& header = *block.Header;
        const std::string key =
            block.MachineLine + '\n' + header.Program + '\n' + header.Settings + '\n' + header.Version;
        auto column =
            std::find_if(columns.begin(), columns.end(), [&](const TextColumn& c) { return c.Key == key; });
        if (column == columns.end()) {
            columns.push_back(
                {key, CpuNameOf(block.MachineLine), BuildOfResultsProgram(header.Program), header.Date, header.Date, {}});
            column = columns.end() - 1;
            column->Source.Version = header.Version;
        }
        column->LastDate = header.Date;
        for (const ResultsReportLine& line : block.Lines) {
            if (line.Kind == ReportLineKind::Timed)
                column->Source.Totals.emplace_back(line.Candidate, line.Total);
            else if (line.Kind == ReportLineKind::FailedBenchmark ||
                     (line.Kind == ReportLineKind::Validation && !line.Passed))
                column->Source.Failures.push_back(line.Candidate);  // a failed line has no total
        }
    }
    // The file's name tells the machine, when it holds one machine's blocks;
    // the processor's name tells them apart where it holds several.
    const std::string tag = BenchmarkFileTag(name);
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
    const std::string machine = !tag->get<std::string>().empty() ? tag->get<std::string>() : BenchmarkFileTag(name);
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
           !ReadResultsBlockHeader(content.substr(first, end == std::string::npos ? std::string::npos : end - first));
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
