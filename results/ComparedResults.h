#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The comparison of benchmark totals across files: each file one column,
// each candidate one row. Kept as plain values, so that a table printer and
// a chart take the same data.

// Whether the runs behind a column were quick ones, made with fewer
// repetitions for testing the tool, whose times are not comparable with
// real ones. Results files do not say.
enum class RunKind { Unknown, Real, Quick };

// The totals of one column: one machine and build of one file, in file
// order (a candidate may appear in several blocks or several times in one).
struct ComparedSource {
    std::string File;
    std::string Label;  // the machine and the date(s) of its blocks
    std::vector<std::pair<std::string, double>> Totals;
    std::string Version;
    bool FromText = false;
    RunKind Kind = RunKind::Unknown;
    std::vector<std::size_t> DisturbedTotals;  // indexes into Totals timed while disturbed
    std::vector<std::string> Failures;         // one per failed benchmark or validation line
};

// Why a file or a part of one was left out: its name, the line (in JSON
// the benchmark entry) at fault, 0 for the file as a whole, and the reason.
struct InputProblem {
    std::string File;
    int Line = 0;
    bool InJson = false;
    std::string Reason;
};
// "a.txt, line 7: reason", "a.json, benchmark entry 3: reason" or
// "a.txt: reason" for the file as a whole.
std::string ProblemText(const InputProblem& problem);

// A file read for comparison: its columns, one per machine and build
// (blocks of different machines joined in one file never share a median),
// and what was left out of it: a damaged block costs only that block.
struct ComparedInput {
    std::vector<ComparedSource> Sources;
    std::vector<InputProblem> Problems;
    bool Read() const { return !Sources.empty(); }
};

// Larger files are refused before they are read.
inline constexpr std::uintmax_t MaxComparedFileBytes = 16 * 1024 * 1024;

// Reads a results file (every block in it) or a JSON file of this tool.
// Anything the reader cannot read for certain is left out rather than
// guessed at, and named: a block with a line it does not know, a
// validation block, a JSON file of another tool, a damaged, empty or
// oversized file. Files of other versions are read; the table says that
// the versions differ.
ComparedInput ReadComparedFile(const std::string& path);
// The same, on a file's content already in memory under that name.
ComparedInput ReadComparedText(const std::string& name, const std::string& content);

// One candidate in one column: the median of its totals there and the
// spread (largest minus smallest) of them.
struct ComparedCell {
    int Count = 0;  // totals; 0: the candidate has no time in this column
    double Total = 0;
    double Spread = 0;
    int Disturbed = 0;  // totals timed while disturbed
    int Failed = 0;     // failed benchmark or validation lines, which have no time
};

struct ComparedRow {
    std::string Candidate;
    std::vector<ComparedCell> Cells;  // one per column
};

struct Comparison {
    std::vector<std::string> Columns;  // the labels, made unique
    std::vector<ComparedRow> Rows;     // by the first column's total, then by name
    std::vector<std::string> Notes;    // what a reader must know about the columns, once each
};

// The table of the columns, with the notes it needs: versions that differ
// (from each other or from `programVersion`), quick runs, results files
// that cannot tell quick runs, disturbed and failed candidates.
Comparison CompareSources(const std::vector<ComparedSource>& sources, const std::string& programVersion = "");

// The cell's total over the first column's; 0 when either is missing or
// the first is 0.
double RatioToFirst(const ComparedRow& row, std::size_t column);
// True when the spread of the repeated totals, in the cell or in the first
// column, is larger than the difference between the two: the difference may
// be noise.
bool WithinSpread(const ComparedRow& row, std::size_t column);
