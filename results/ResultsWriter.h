#pragma once

#include "results/MeasurementRecord.h"
#include "results/ResultsContext.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Turns the records of a report, with their context, into the content of
// one kind of file, written to a sink: a file, a request body, a test's
// string. Exports end their lines in LF; the results file's block keeps the
// CR LF of the results files.
class ResultsWriter {
public:
    virtual ~ResultsWriter() = default;
    virtual void Write(std::ostream& sink, const ResultsContext& context,
                       const std::vector<MeasurementRecord>& records) const = 0;
};

// What the writer writes for the records, as one text.
std::string WrittenText(const ResultsWriter& writer, const ResultsContext& context,
                        const std::vector<MeasurementRecord>& records);

// Replaces the file with what the writer writes; raises EFileError when the
// file cannot be written, and a file that was there stays whole then.
void SaveResultsFile(const std::string& fileName, const ResultsWriter& writer, const ResultsContext& context,
                     const std::vector<MeasurementRecord>& records);

// The block of a results file: the two header lines, every report line,
// an empty line.
class TextBlockWriter : public ResultsWriter {
public:
    explicit TextBlockWriter(std::string batchWord) : BatchWord(std::move(batchWord)) {}
    // The block's lines, each ended by CR LF.
    void Write(std::ostream& sink, const ResultsContext& context,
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
    void Write(std::ostream& sink, const ResultsContext& context,
               const std::vector<MeasurementRecord>& records) const override;
};

// CSV as RFC 4180 has it: a header row, then one row per benchmark line and
// per validation line.
class CsvResultsWriter : public ResultsWriter {
public:
    void Write(std::ostream& sink, const ResultsContext& context,
               const std::vector<MeasurementRecord>& records) const override;
};
