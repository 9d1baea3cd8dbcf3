#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The comparison of benchmark totals across files: each file one column,
// each candidate one row. Kept as plain values, so that a table printer and
// a chart take the same data.

// The totals one file holds, in file order (a candidate may appear in
// several blocks or several times in one).
struct ComparedSource {
    std::string File;
    std::string Label;  // the machine tag, or the file's name when it tells none
    std::vector<std::pair<std::string, double>> Totals;
};

// Why a file was left out: its name, the line (in JSON the benchmark
// entry) at fault, 0 for the file as a whole, and the reason.
struct InputProblem {
    std::string File;
    int Line = 0;
    bool InJson = false;
    std::string Reason;
};
// "a.txt, line 7: reason", "a.json, benchmark entry 3: reason" or
// "a.txt: reason" for the file as a whole.
std::string ProblemText(const InputProblem& problem);

// A file read for comparison: its totals, or the problem that kept it out.
struct ComparedInput {
    bool Read = false;
    ComparedSource Source;
    InputProblem Problem;
};

// Larger files are refused before they are read.
inline constexpr std::uintmax_t MaxComparedFileBytes = 16 * 1024 * 1024;

// Reads a results file (every block in it) or a JSON file of this tool.
// Anything the reader cannot read for certain keeps the whole file out,
// rather than be guessed at: a block or JSON file of another version than
// `expectedVersion`, a line or entry it does not know, validation results,
// damaged, empty or oversized files.
ComparedInput ReadComparedFile(const std::string& path, const std::string& expectedVersion);
// The same, on a file's content already in memory under that name.
ComparedInput ReadComparedText(const std::string& name, const std::string& content,
                               const std::string& expectedVersion);

// One candidate in one column: the median of its totals there and the
// spread (largest minus smallest) of them.
struct ComparedCell {
    int Count = 0;  // 0: the candidate is not in this column
    double Total = 0;
    double Spread = 0;
};

struct ComparedRow {
    std::string Candidate;
    std::vector<ComparedCell> Cells;  // one per column
};

struct Comparison {
    std::vector<std::string> Columns;  // the labels, made unique
    std::vector<ComparedRow> Rows;     // by the first column's total, then by name
};

Comparison CompareSources(const std::vector<ComparedSource>& sources);

// The cell's total over the first column's; 0 when either is missing or
// the first is 0.
double RatioToFirst(const ComparedRow& row, std::size_t column);
// True when the spread of the repeated totals, in the cell or in the first
// column, is larger than the difference between the two: the difference may
// be noise.
bool WithinSpread(const ComparedRow& row, std::size_t column);
