#pragma once

#include "platform/TStrings.h"
#include "results/MeasurementRecord.h"
#include "results/ResultsContext.h"

#include <memory>
#include <string>
#include <vector>

// Turns the records of a report, with their context, into the lines of one
// kind of file. Exports replace the file they are given, their lines ended
// by LF; the results file's writer appends its block instead, in CR LF (it
// overrides Write).
class ResultsWriter {
public:
    virtual ~ResultsWriter() = default;
    virtual TStringList Lines(const ResultsContext& context, const std::vector<MeasurementRecord>& records) const = 0;
    // Raises EFileError when the file cannot be written; a file that was
    // there stays whole then.
    virtual void Write(const std::string& fileName, const ResultsContext& context,
                       const std::vector<MeasurementRecord>& records) const;
};

// The block of a results file: the two header lines, every report line,
// an empty line.
class TextBlockWriter : public ResultsWriter {
public:
    explicit TextBlockWriter(std::string batchWord) : BatchWord(std::move(batchWord)) {}
    TStringList Lines(const ResultsContext& context, const std::vector<MeasurementRecord>& records) const override;
    // Adds the block behind the file's earlier blocks.
    void Write(const std::string& fileName, const ResultsContext& context,
               const std::vector<MeasurementRecord>& records) const override;

private:
    std::string BatchWord;
};

// JSON in the layout of Google Benchmark's reports, so that the tools made
// for those read ours: the context, one entry per candidate, sub-benchmark
// and timed run, the aggregates of each; then the benchmarks that failed and
// the validation verdicts, each in an array of its own.
class JsonResultsWriter : public ResultsWriter {
public:
    TStringList Lines(const ResultsContext& context, const std::vector<MeasurementRecord>& records) const override;
};

// CSV as RFC 4180 has it: a header row, then one row per benchmark line and
// per validation line.
class CsvResultsWriter : public ResultsWriter {
public:
    TStringList Lines(const ResultsContext& context, const std::vector<MeasurementRecord>& records) const override;
};

// The export writer for a file name: CSV for names ending in ".csv" (in
// any case), JSON for all others.
std::unique_ptr<ResultsWriter> ExportWriterFor(const std::string& fileName);
