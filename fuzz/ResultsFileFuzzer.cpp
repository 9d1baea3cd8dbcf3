// Loading and appending to a results file of arbitrary bytes, as a batch
// does: what was in the file stays byte for byte in front of the new block,
// and reading the file back gives its old lines followed by the block.
#include "platform/TStrings.h"
#include "platform/TextFiles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace {

[[noreturn]] void Broken(const char* promise)
{
    std::fprintf(stderr, "results file broke its promise: %s\n", promise);
    std::abort();
}

// One folder per fuzzing process, removed when it ends.
class ScratchFolder {
public:
    ScratchFolder()
        : Path(std::filesystem::temp_directory_path() /
               ("strlcomp-fuzz-results-" + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(Path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(Path); }
    std::string File(const char* name) const { return (Path / name).string(); }

private:
    std::filesystem::path Path;
};

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A block as a batch writes it: two header lines, report lines, an empty line.
TStringList BatchBlock()
{
    TStringList block;
    block.Add("[22.12.2026 01:02:03] Running \"strlcomp-bench\" benchmark version 0.2.0 with compiler settings: "
              "\"A- S- O+\".");
    block.Add("OS: \"Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP\". CPU :\"Some CPU / Intel MMX SSE\".");
    block.Add("StrLCompRTL_a\tC\t50\t60\t70\t180");
    block.Add("StrLComp_XQZ_PAS_1_a\t0\tFailed\t9999\t9999\t9999");
    block.Add("");
    return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFolder folder;
    static const std::string path = folder.File("StrLComp_0.2.0_Benchmark_Fuzz.txt");
    const std::string old(reinterpret_cast<const char*>(data), size);
    WriteBytes(path, old);

    TStringList oldLines;
    LoadLinesFromFile(path, oldLines);
    for (const std::string& line : oldLines.Items())
        if (line.find_first_of("\r\n") != std::string::npos)
            Broken("a loaded line holds no line end");

    const TStringList block = BatchBlock();
    AppendLinesToFile(path, block);

    const std::string now = ReadBytes(path);
    if (now.compare(0, old.size(), old) != 0)
        Broken("the old bytes stay in front");
    const std::string added = now.substr(old.size());
    const bool endedLine = old.empty() || old.back() == '\n' || old.back() == '\r';
    if (added != (endedLine ? "" : "\r\n") + block.Text())
        Broken("behind them comes the block alone");

    TStringList nowLines;
    LoadLinesFromFile(path, nowLines);
    TStringList expected = oldLines;
    for (const std::string& line : block.Items())
        expected.Add(line);
    if (nowLines.Items() != expected.Items())
        Broken("the file reads back as its old lines and the block");
    return 0;
}
