#pragma once

#include "platform/TStrings.h"
#include "results/MeasurementRecord.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The report's lines, each with the record it stands for and the hint that
// the view shows beside it. A line, its record and its hint are added,
// exchanged, deleted and cleared together, so what is exported or charted
// is always the report as it stands, and the reason shown beside a line is
// always that line's own.
class ReportLineModel : public TStrings {
public:
    int Count() const override { return static_cast<int>(Texts.size()); }
    std::string Get(int index) const override;
    // A line of text alone (Align Check's): its record keeps the text.
    void Add(const std::string& line) override;
    // The line made from the record. The hint says what the line's fields
    // cannot (why it failed, say); it is never part of the line's text.
    void Add(MeasurementRecord record, std::string hint = {});
    void Exchange(int index1, int index2) override;
    void Delete(int index) override;
    void Clear() override;

    const MeasurementRecord& Record(int index) const;
    const std::string& Hint(int index) const;
    // Every line's record, in the report's order.
    const std::vector<MeasurementRecord>& Records() const { return LineRecords; }
    // How many lines have been added so far, so that a command's caller can
    // find the lines that the command added, wherever they have moved.
    std::size_t AddedCount() const { return Added; }
    // The record of the benchmark line added last, when it came after the
    // first `mark` lines added and is still there; none otherwise.
    const MeasurementRecord* LatestBenchmarkSince(std::size_t mark) const;

    // Told of each line just added, with its index, for those who follow
    // the report as it grows (an unattended run echoes it). Empty: nobody.
    std::function<void(int index)> OnLineAdded;

protected:
    // Called after every change of the lines.
    virtual void LinesChanged() {}

private:
    void Append(MeasurementRecord record, std::string text, std::string hint);

    // Kept in step: one entry of each per line. The records stand alone in
    // their own vector, as the writers take them.
    std::vector<MeasurementRecord> LineRecords;
    std::vector<std::string> Texts;
    std::vector<std::string> Hints;
    std::size_t Added = 0;
    int LatestBenchmark = -1;          // its index, -1 once it is gone
    std::size_t LatestBenchmarkMark = 0;  // the lines added up to and with it
};
