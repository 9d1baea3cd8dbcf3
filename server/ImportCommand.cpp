/*
 * Reads each file whole, tells JSON from results text by its first character and hands the runs to
 * the store, counting them as stored, known or left out. Faults in a file or block go to the error
 * stream and the import goes on, while a SqlError ends the whole command.
 */
#include "server/ImportCommand.h"

#include "results/ComparedResults.h"
#include "results/ResultsJsonReader.h"
#include "server/ImportedBlock.h"
#include "server/ResultsStore.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>

namespace {

// Far above any results file of many years, and still within memory.
constexpr std::uintmax_t MaxImportedFileBytes = 256 * 1024 * 1024;

// Counted anew for each file. Known runs do not spoil the exit code; LeftOut, which counts single
// blocks or a whole file, does.
struct FileCounts {
    int Stored = 0;
    int Known = 0;
    int LeftOut = 0;
};

std::optional<std::string> ReadWhole(const std::string& path, std::string& why)
{
    std::error_code error;
    // The error_code overloads answer false instead of throwing, so a path that cannot be examined
    // ends up as a reason in the report.
    if (!std::filesystem::is_regular_file(path, error)) {
        why = std::filesystem::exists(path, error) ? "not a regular file" : "no such file";
        return std::nullopt;
    }
    if (std::filesystem::file_size(path, error) > MaxImportedFileBytes) {
        why = "too large to be results (the limit is 256 MiB)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file sets the fail bit on the output stream, not on this one, so it passes as empty
    // text and ImportFile reports it.
    if (!in || in.bad()) {
        why = "cannot be read";
        return std::nullopt;
    }
    return content.str();
}

// Runs go to the store a batch at a time, in one transaction each: far
// faster than one by one, and a failing database costs one batch.
constexpr std::size_t RunsPerTransaction = 500;

void Store(ResultsStore& store, std::span<const StoredRun> runs, FileCounts& counts)
{
    // The store answers with one flag per run: true when newly stored, false when it had the run
    // before.
    for (const bool stored : store.StoreRuns(runs))
        ++(stored ? counts.Stored : counts.Known);
}

// Every database takes UTF-8 text; PostgreSQL refuses anything else, so a
// block with other bytes would be stored on one and not on the other.
bool IsUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell the length; 0 marks a byte that cannot start a character,
        // such as a continuation byte.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                                  : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. C3
        // A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode's end.
        const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach, and is refused.
        if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

// The tool's JSON files open with an object; results files with a block
// header's bracket.
bool IsJson(const std::string& content)
{
    const std::size_t first = content.find_first_not_of(" \t\r\n");
    return first != std::string::npos && content[first] == '{';
}

void ImportText(ResultsStore& store, const std::string& file, const std::string& content, FileCounts& counts,
                std::ostream& err)
{
    const ResultsFileBlocks blocks = ReadResultsFileBlocks(content);
    if (blocks.FileFault) {
        err << ProblemText({file, blocks.FileFault->Line, false, blocks.FileFault->Reason}) << "\n";
        ++counts.LeftOut;
        return;
    }
    std::vector<StoredRun> runs;
    for (const ResultsBlock& block : blocks.Blocks) {
        // A fault the reader found goes first; the bytes are checked only in blocks without one.
        const std::optional<ResultsBlockFault> fault =
            block.Fault || IsUtf8(block.Text)
                ? block.Fault
                : ResultsBlockFault{block.FirstLine, "the block holds bytes that are not UTF-8 text; it is left out"};
        if (fault) {
            err << ProblemText({file, fault->Line, false, fault->Reason}) << "\n";
            ++counts.LeftOut;
            continue;
        }
        // RunOfResultsBlock uses the block's header without checking for it, so blocks with a
        // fault must not get this far.
        runs.push_back(RunOfResultsBlock(block, file));
        // 1200 runs go as 500, 500 and, after the loop, 200.
        if (runs.size() == RunsPerTransaction) {
            Store(store, runs, counts);
            runs.clear();
        }
    }
    if (!runs.empty())
        Store(store, runs, counts);
}

void ImportFile(ResultsStore& store, const std::string& file, FileCounts& counts, std::ostream& err)
{
    std::string why;
    std::optional<std::string> content = ReadWhole(file, why);
    // Must come before the JSON test, which would otherwise meet the mark instead of the brace. A
    // file holding nothing but the mark then counts as empty.
    if (content && content->starts_with("\xEF\xBB\xBF"))
        content->erase(0, 3);  // the byte-order mark some editors put in front
    if (content && content->empty())
        why = "empty";
    if (!content || content->empty()) {
        err << ProblemText({file, 0, false, why}) << "\n";
        ++counts.LeftOut;
        return;
    }
    if (!IsJson(*content))
        return ImportText(store, file, *content, counts, err);
    const ResultsJsonReading reading = ReadResultsJson(*content);
    if (!reading.Run) {
        err << ProblemText({file, 0, false, "refused: " + reading.Fault}) << "\n";
        ++counts.LeftOut;
        return;
    }
    // A JSON file holds one run, passed as a span of one.
    Store(store, {&*reading.Run, 1}, counts);
}

std::string Runs(int count)
{
    return std::to_string(count) + (count == 1 ? " run" : " runs");
}

}  // namespace

int ImportCommand(ResultsStore& store, const std::vector<std::string>& files, std::ostream& out, std::ostream& err)
{
    bool whole = true;
    for (const std::string& file : files) {
        FileCounts counts;
        try {
            ImportFile(store, file, counts, err);
        } catch (const SqlError& error) {
            err << file << ": not stored: " << error.what() << "\n";
            // Later files are not tried; what was stored before the failure is not undone here.
            return 1;
        }
        out << file << ": " << Runs(counts.Stored) << " stored, " << counts.Known << " stored before, "
            << counts.LeftOut << " left out\n";
        whole = whole && counts.LeftOut == 0;
    }
    return whole ? 0 : 1;
}
