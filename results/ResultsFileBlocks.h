#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The blocks of a results file as the batches write them: two header lines,
// the report's lines, an empty line. Read for the comparison of totals and
// for the results server's import, which both must tell a damaged block
// from the rest of the file.

// The first header line:
//   [<date> <time>] Running "<executable>" <batch word> version <version> with compiler settings: "<settings>".
struct ResultsBlockHeader {
    std::string Date;      // the date as the user's locale wrote it
    std::string DateTime;  // the date and the time, as written between the brackets
    std::string Program;
    std::string BatchWord;  // "benchmark" or "validation"
    std::string Version;
    std::string Settings;
};

std::optional<ResultsBlockHeader> ReadResultsBlockHeader(const std::string& line);

enum class ReportLineKind {
    Timed,            // three scaled times and their sum
    FailedBenchmark,  // "Failed" and the three 9999 fields
    Validation,       // "Passed" or "Failed"
    AlignCheck,       // the name and the digit alone
};

struct ResultsReportLine {
    int Line = 0;  // in the file, from 1
    ReportLineKind Kind = ReportLineKind::AlignCheck;
    std::string Candidate;
    std::string Digit;
    bool Passed = false;  // validation lines
    std::array<uint32_t, 3> Times{};
    uint32_t Total = 0;
};

// A line of the block that keeps it from being read, and why.
struct ResultsBlockFault {
    int Line = 0;
    std::string Reason;
};

struct ResultsBlock {
    int FirstLine = 0;  // in the file, from 1
    std::optional<ResultsBlockHeader> Header;  // none: the block does not start with one
    std::string MachineLine;                   // the second header line: OS: "...". CPU :"...".
    std::vector<ResultsReportLine> Lines;
    std::string Text;  // the block's lines, each ended by LF whatever the file's line ends
    std::optional<ResultsBlockFault> Fault;
};

struct ResultsFileBlocks {
    std::vector<ResultsBlock> Blocks;  // in file order, damaged ones included
    // Set when the content is no results file at all; Blocks is empty then.
    std::optional<ResultsBlockFault> FileFault;
};

ResultsFileBlocks ReadResultsFileBlocks(const std::string& content);

// What a results file's name tells, if it is named as the tool names
// them: StrLComp_<version>_<kind>_<tag>.txt, the kind "Benchmark",
// "Validation" or "Results".
struct ResultsFileName {
    std::string Kind;
    std::string Tag;
};
std::optional<ResultsFileName> ReadResultsFileName(const std::string& name);

// The parts of the second header line,
// OS: "<os>". CPU :"<cpu description> / <features>".
// Each empty where the line does not have it.
struct MachineLineParts {
    std::string Os;
    std::string CpuDescription;
    std::string Features;
};
MachineLineParts ReadMachineLine(const std::string& machineLine);

// The build that a block's program name tells: "x86-64" or "i386" for the
// tool's two executables; a program of another name is told by that name.
std::string BuildOfResultsProgram(const std::string& program);
