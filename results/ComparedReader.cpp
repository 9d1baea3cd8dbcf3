// Reading the totals of results files and of our JSON files for a
// comparison. Nothing is guessed: a file that holds anything the reader
// does not know for certain is kept out, with the place and the reason.
#include "results/ComparedResults.h"

#include <nlohmann/json.hpp>

#include <cctype>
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
    std::string BatchWord;
    std::string Version;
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
    for (const char* word : {"benchmark", "validation"}) {
        const std::string marker = std::string("\" ") + word + " version ";
        const std::size_t at = line.find(marker, running + Running.size());
        if (at == std::string::npos)
            continue;
        const std::size_t version = at + marker.size();
        const std::size_t settings = line.find(Settings, version);
        if (settings == std::string::npos || settings == version)
            continue;
        const std::string number = line.substr(version, settings - version);
        if (number.find(' ') != std::string::npos)
            continue;
        return BlockHeader{word, number};
    }
    return std::nullopt;
}

// The machine tag that the results file's name carries, if it is named as
// the tool names them (StrLComp_<version>_Benchmark_<tag>.txt).
std::string TagOfFileName(const std::string& name)
{
    static constexpr std::string_view Kind = "_Benchmark_";
    const std::string leaf = std::filesystem::path(name).filename().string();
    const std::size_t kind = leaf.find(Kind);
    if (!leaf.starts_with("StrLComp_") || !leaf.ends_with(".txt") || kind == std::string::npos)
        return name;
    const std::size_t tag = kind + Kind.size();
    if (tag + 4 >= leaf.size())
        return name;
    return leaf.substr(tag, leaf.size() - 4 - tag);
}

// One report line of a benchmark block: a total, nothing (lines of other
// commands and failed benchmarks) or a refusal.
std::optional<Refusal> ReadReportLine(const std::string& line, int number, ComparedSource& source)
{
    const std::vector<std::string> fields = SplitTabs(line);
    const bool named = !fields[0].empty() && fields.size() >= 2 && fields[1].size() == 1 &&
                       std::isxdigit(static_cast<unsigned char>(fields[1][0]));
    if (named && fields.size() == 2)
        return std::nullopt;  // Align Check
    if (named && fields.size() == 3 && (fields[2] == "Passed" || fields[2] == "Failed"))
        return std::nullopt;  // a validation line in a benchmark report
    if (named && fields.size() == 6 && fields[2] == "Failed" && fields[3] == "9999" && fields[4] == "9999" &&
        fields[5] == "9999")
        return std::nullopt;  // a benchmark that failed has no total
    if (named && fields.size() == 6) {
        const auto t1 = ReportNumber(fields[2]), t2 = ReportNumber(fields[3]), t3 = ReportNumber(fields[4]),
                   total = ReportNumber(fields[5]);
        // Summed wide: three 32-bit times can overflow 32 bits and wrap to a small total.
        if (t1 && t2 && t3 && total && uint64_t{*t1} + *t2 + *t3 == *total) {
            source.Totals.emplace_back(fields[0], *total);
            return std::nullopt;
        }
        if (t1 && t2 && t3 && total)
            return Refusal{number, "the total is not the sum of the three times"};
    }
    return Refusal{number, "a line that is no report line of a benchmark"};
}

std::optional<Refusal> ReadResultsText(const std::string& content, const std::string& expectedVersion,
                                       ComparedSource& source)
{
    if (content.find('\0') != std::string::npos)
        return Refusal{0, "not a results file: it holds binary data"};
    const std::vector<std::string> lines = SplitLines(content);
    bool inBlock = false;
    int blocks = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string& line = lines[i];
        if (line.empty()) {
            inBlock = false;
            continue;
        }
        if (inBlock) {
            if (auto refusal = ReadReportLine(line, number, source))
                return refusal;
            continue;
        }
        const std::optional<BlockHeader> header = ReadBlockHeader(line);
        if (!header)
            return Refusal{number, blocks == 0 ? "not a results file: no block header"
                                               : "a line outside the blocks that is no block header"};
        if (header->BatchWord == "validation")
            return Refusal{number, "validation results, which have no totals to compare"};
        if (header->Version != expectedVersion)
            return Refusal{number, "results of version " + header->Version + ", not of version " + expectedVersion};
        if (i + 1 >= lines.size() || !lines[i + 1].starts_with("OS: \""))
            return Refusal{number + 1, "the block header has no second line"};
        ++i;
        ++blocks;
        inBlock = true;
    }
    if (blocks == 0)
        return Refusal{0, "not a results file: no block header"};
    return std::nullopt;
}

// --- JSON files ---

const Json* Member(const Json& object, const char* name)
{
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

std::optional<Refusal> ReadJsonText(const std::string& content, const std::string& expectedVersion,
                                    ComparedSource& source)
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
    const Json* version = Member(*context, "version");
    const Json* tag = Member(*context, "machine_tag");
    if (!version || !version->is_string() || !tag || !tag->is_string())
        return Refusal{0, "a JSON file of another tool: its context has no version and machine tag of ours"};
    if (version->get<std::string>() != expectedVersion)
        return Refusal{0, "results of version " + version->get<std::string>() + ", not of version " + expectedVersion};
    if (!tag->get<std::string>().empty())
        source.Label = tag->get<std::string>();

    // Every report line's total is on each of its entries; the first timed
    // run of its first sub-benchmark stands for the line.
    int entryNumber = 0;
    for (const Json& entry : *benchmarks) {
        ++entryNumber;
        if (!entry.is_object())
            return Refusal{entryNumber, "a benchmark entry that is no object"};
        const Json* runType = Member(entry, "run_type");
        const Json* name = Member(entry, "name");
        const Json* index = Member(entry, "repetition_index");
        if (!runType || !runType->is_string() || !name || !name->is_string())
            return Refusal{entryNumber, "a benchmark entry without name or run type"};
        if (*runType != "iteration" || !index || *index != 0 || !name->get<std::string>().ends_with("/Benchmark1"))
            continue;
        const Json* candidate = Member(entry, "candidate");
        const Json* total = Member(entry, "total_time");
        if (!candidate || !candidate->is_string() || candidate->get<std::string>().empty() || !total ||
            !total->is_number_unsigned() || total->get<uint64_t>() > UINT32_MAX)
            return Refusal{entryNumber, "a benchmark entry without its candidate and total"};
        source.Totals.emplace_back(candidate->get<std::string>(), static_cast<double>(total->get<uint64_t>()));
    }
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
    input.Problem = {name, refusal.Line, inJson, refusal.Reason};
    return input;
}

}  // namespace

ComparedInput ReadComparedText(const std::string& name, const std::string& content, const std::string& expectedVersion)
{
    if (content.empty())
        return Refused(name, {0, "empty"});
    if (content.size() > MaxComparedFileBytes)
        return Refused(name, {0, "too large to be results (the limit is 16 MiB)"});
    ComparedSource source{name, TagOfFileName(name), {}};
    const bool json = LooksLikeJson(content);
    const std::optional<Refusal> refusal =
        json ? ReadJsonText(content, expectedVersion, source) : ReadResultsText(content, expectedVersion, source);
    if (refusal)
        return Refused(name, *refusal, json);
    if (source.Totals.empty())
        return Refused(name, {0, "holds no benchmark totals"});
    ComparedInput input;
    input.Read = true;
    input.Source = std::move(source);
    return input;
}

ComparedInput ReadComparedFile(const std::string& path, const std::string& expectedVersion)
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
    return ReadComparedText(path, content.str(), expectedVersion);
}
