/*
 * Turns the text of a results file into blocks of checked report lines. The content is split into
 * lines, each run of non-empty lines is taken as a block, and its header, machine line and report
 * lines are then read in that order. A fault inside a block is kept with that block and reading
 * goes on with the next one, while content that holds a NUL or does not begin with a header is
 * refused as a whole. The readers of file names, machine lines and program names work on their own
 * and share no state with this path.
 */
#include "results/ResultsFileBlocks.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <string_view>

namespace {

// CR, LF and CRLF each end one line, even mixed in one content. "a\r\n\r\nb" gives "a", "" and
// "b", and the empty entry is what later parts two blocks. A last line without a line end still
// counts, and a final line end adds no empty line.
std::vector<std::string> SplitLines(const std::string& content)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // Steps over the LF of a CRLF pair; counted by itself it would add an empty line after
            // every line and so end each block at once.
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

// Gives one field more than there are tabs: empty fields keep their places, and an empty line
// gives one empty field. ReadReportLine relies on this when it looks at fields[0] without asking
// for the size.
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
    // 4294967295 has ten digits, so nothing longer can fit. A leading zero is refused as well: "0"
    // passes, "007" does not.
    if (field.empty() || field.size() > 10 || (field.size() > 1 && field[0] == '0'))
        return std::nullopt;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Comparing the end refuses "12a", which would otherwise read as 12. The last test is for
    // ten-digit values such as 4294967296.
    if (error != std::errc() || end != field.data() + field.size() || value > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

// One report line: what it is, or why it is none that a batch writes.
std::optional<ResultsReportLine> ReadReportLine(const std::string& line, int number, const std::string& batchWord,
                                                ResultsBlockFault& fault)
{
    const std::vector<std::string> fields = SplitTabs(line);
    const bool named = !fields[0].empty() && fields.size() >= 2 && fields[1].size() == 1 &&
                       std::isxdigit(static_cast<unsigned char>(fields[1][0]));
    ResultsReportLine read;
    read.Line = number;
    if (named) {
        read.Candidate = fields[0];
        read.Digit = fields[1];
    }
    // Kind still has its default here, AlignCheck, which is what a name and a digit alone mean.
    if (named && fields.size() == 2)
        return read;
    if (named && fields.size() == 3 && (fields[2] == "Passed" || fields[2] == "Failed")) {
        read.Kind = ReportLineKind::Validation;
        read.Passed = fields[2] == "Passed";
        return read;
    }
    if (named && fields.size() == 6 && fields[2] == "Failed" && fields[3] == "9999" && fields[4] == "9999" &&
        fields[5] == "9999") {
        read.Kind = ReportLineKind::FailedBenchmark;
        return read;
    }
    if (named && fields.size() == 6) {
        const auto t1 = ReportNumber(fields[2]), t2 = ReportNumber(fields[3]), t3 = ReportNumber(fields[4]),
                   total = ReportNumber(fields[5]);
        // Summed wide: three times that overflow 32 bits make no total.
        if (t1 && t2 && t3 && total && uint64_t{*t1} + *t2 + *t3 == *total) {
            read.Kind = ReportLineKind::Timed;
            read.Times = {*t1, *t2, *t3};
            read.Total = *total;
            return read;
        }
        // Four good numbers that do not add up get a reason of their own: 10, 20 and 30 with the
        // total 61 end here, while a field that is no number falls through to the general reason
        // below.
        if (t1 && t2 && t3 && total) {
            fault = {number, "the total is not the sum of the three times"};
            return std::nullopt;
        }
    }
    fault = {number, "a line that is no report line of a " + batchWord};
    return std::nullopt;
}

// The index of the line after the block that starts at `first`.
std::size_t EndOfBlock(const std::vector<std::string>& lines, std::size_t first)
{
    while (first < lines.size() && !lines[first].empty())
        ++first;
    return first;
}

// Fills the block from its lines [first, end), up to the first fault.
void ReadBlock(const std::vector<std::string>& lines, std::size_t first, std::size_t end, ResultsBlock& block)
{
    const int number = static_cast<int>(first) + 1;
    // Gathered before the checks, so that a damaged block still has its whole text.
    for (std::size_t i = first; i < end; ++i)
        block.Text += lines[i] + '\n';
    if (!block.Header) {
        block.Fault = {number, "a line outside the blocks that is no block header"};
        return;
    }
    // The fault names the line after the header, even where the block ends before it.
    if (first + 1 >= end || !lines[first + 1].starts_with("OS: \"")) {
        block.Fault = {number + 1, "the block header has no second line"};
        return;
    }
    block.MachineLine = lines[first + 1];
    ResultsBlockFault fault;
    for (std::size_t line = first + 2; line < end; ++line) {
        std::optional<ResultsReportLine> read =
            ReadReportLine(lines[line], static_cast<int>(line) + 1, block.Header->BatchWord, fault);
        if (!read) {
            block.Fault = {fault.Line, fault.Reason + "; the block of line " + std::to_string(number) + " is left out"};
            // Drops the lines read before the fault, so that a block with a fault never offers a
            // part of its results.
            block.Lines.clear();
            return;
        }
        block.Lines.push_back(std::move(*read));
    }
}

}  // namespace

// Read by plain searches, which take any length of line in their stride.
std::optional<ResultsBlockHeader> ReadResultsBlockHeader(const std::string& line)
{
    static constexpr std::string_view Running = "] Running \"";
    static constexpr std::string_view Settings = " with compiler settings: \"";
    if (!line.starts_with('[') || !line.ends_with("\"."))
        return std::nullopt;
    const std::size_t running = line.find(Running);
    if (running == std::string::npos)
        return std::nullopt;
    const std::size_t program = running + Running.size();
    // The word is searched for together with the closing quote of the program and " version ", so
    // "benchmark" inside the program's name does not match. A word whose version is empty, holds a
    // space or has no settings after it is passed over for the next word.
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
        // The date ends at the first space, but no later than the closing bracket: "[D T]" gives
        // the date "D" and the stamp "D T", and "[D]" gives "D" for both.
        const std::size_t dateEnd = std::min(line.find(' '), running);
        return ResultsBlockHeader{line.substr(1, dateEnd - 1), line.substr(1, running - 1),
                                  line.substr(program, at - program), word, number,
                                  line.substr(settingsText, line.size() - 2 - settingsText)};
    }
    return std::nullopt;
}

ResultsFileBlocks ReadResultsFileBlocks(const std::string& content)
{
    ResultsFileBlocks file;
    if (content.find('\0') != std::string::npos) {
        file.FileFault = {0, "not a results file: it holds binary data"};
        return file;
    }
    const std::vector<std::string> lines = SplitLines(content);
    for (std::size_t i = 0; i < lines.size();) {
        if (lines[i].empty()) {
            ++i;
            continue;
        }
        const std::size_t end = EndOfBlock(lines, i);
        ResultsBlock block;
        block.FirstLine = static_cast<int>(i) + 1;
        block.Header = ReadResultsBlockHeader(lines[i]);
        // Only the first block decides whether this is a results file. A later block without a
        // header is stored with a fault of its own, and the blocks around it remain.
        if (!block.Header && file.Blocks.empty()) {
            file.FileFault = {block.FirstLine, "not a results file: no block header"};
            return file;
        }
        ReadBlock(lines, i, end, block);
        file.Blocks.push_back(std::move(block));
        // The end is an empty line or the end of the content, and always beyond i, since lines[i]
        // was not empty; so the loop moves on each time.
        i = end;
    }
    if (file.Blocks.empty())
        file.FileFault = {0, "not a results file: no block header"};
    return file;
}

std::optional<ResultsFileName> ReadResultsFileName(const std::string& name)
{
    const std::string leaf = std::filesystem::path(name).filename().string();
    if (!leaf.starts_with("StrLComp_") || !leaf.ends_with(".txt"))
        return std::nullopt;
    for (const char* kind : {"Benchmark", "Validation", "Results"}) {
        const std::string marker = std::string("_") + kind + "_";
        const std::size_t at = leaf.find(marker);
        if (at == std::string::npos)
            continue;
        const std::size_t tag = at + marker.size();
        // At least one character must stand between the marker and ".txt". In
        // "StrLComp_1_Benchmark_x.txt" the tag starts at 21 of 26 characters and is "x"; without
        // the "x" the size is 25 and the name is refused.
        if (tag + 4 >= leaf.size())
            return std::nullopt;
        return ResultsFileName{kind, leaf.substr(tag, leaf.size() - 4 - tag)};
    }
    return std::nullopt;
}

MachineLineParts ReadMachineLine(const std::string& machineLine)
{
    static constexpr std::string_view Os = "OS: \"";
    static constexpr std::string_view Cpu = "\". CPU :\"";
    MachineLineParts parts;
    const std::size_t cpu = machineLine.find(Cpu);
    if (!machineLine.starts_with(Os) || cpu == std::string::npos)
        return parts;
    parts.Os = machineLine.substr(Os.size(), cpu - Os.size());
    std::string rest = machineLine.substr(cpu + Cpu.size());
    if (rest.ends_with("\"."))
        rest.resize(rest.size() - 2);
    // The last separator counts, as the description may hold one itself: "A / B / C" gives the
    // description "A / B" and the features "C". Without a separator everything is description.
    const std::size_t features = rest.rfind(" / ");
    parts.CpuDescription = rest.substr(0, features);
    if (features != std::string::npos)
        parts.Features = rest.substr(features + 3);
    return parts;
}

std::string BuildOfResultsProgram(const std::string& program)
{
    if (program == "strlcomp-bench")
        return "x86-64";
    if (program == "strlcomp-bench-i386")
        return "i386";
    return program;
}
