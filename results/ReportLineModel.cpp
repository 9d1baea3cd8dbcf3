/*
 * Keeps the report as parallel vectors of records, texts and hints, and applies each change to all
 * of them at the same index. Both ways of adding a line meet in Append, which also marks the
 * newest benchmark line; exchanges and deletions move that mark along with its line. Each change
 * ends by calling LinesChanged, and an added line is then announced to OnLineAdded.
 */
#include "results/ReportLineModel.h"

#include <utility>

std::string ReportLineModel::Get(int index) const
{
    CheckIndex(index, Count());
    return Texts[static_cast<std::size_t>(index)];
}

void ReportLineModel::Add(const std::string& line)
{
    Append(UnmeasuredRecord(line), line, {});
}

void ReportLineModel::Add(MeasurementRecord record, std::string hint)
{
    // Made before the record is moved from, since the move may empty the strings it reads.
    std::string text = ReportLineOf(record);
    Append(std::move(record), std::move(text), std::move(hint));
}

void ReportLineModel::Append(MeasurementRecord record, std::string text, std::string hint)
{
    LineRecords.push_back(std::move(record));
    Texts.push_back(std::move(text));
    Hints.push_back(std::move(hint));
    // Never lowered by Delete or Clear, so a mark taken earlier stays comparable.
    ++Added;
    if (LineRecords.back().Kind == RecordKind::Benchmark) {
        LatestBenchmark = Count() - 1;
        LatestBenchmarkMark = Added;
    }
    LinesChanged();
    if (OnLineAdded)
        OnLineAdded(Count() - 1);
}

void ReportLineModel::Exchange(int index1, int index2)
{
    CheckIndex(index1, Count());
    CheckIndex(index2, Count());
    const auto i = static_cast<std::size_t>(index1);
    const auto j = static_cast<std::size_t>(index2);
    std::swap(LineRecords[i], LineRecords[j]);
    std::swap(Texts[i], Texts[j]);
    std::swap(Hints[i], Hints[j]);
    if (LatestBenchmark == index1 || LatestBenchmark == index2)
        LatestBenchmark = LatestBenchmark == index1 ? index2 : index1;
    LinesChanged();
}

void ReportLineModel::Delete(int index)
{
    CheckIndex(index, Count());
    LineRecords.erase(LineRecords.begin() + index);
    Texts.erase(Texts.begin() + index);
    Hints.erase(Hints.begin() + index);
    if (index == LatestBenchmark)
        LatestBenchmark = -1;
    else if (index < LatestBenchmark)
        --LatestBenchmark;
    LinesChanged();
}

void ReportLineModel::Clear()
{
    LineRecords.clear();
    Texts.clear();
    Hints.clear();
    LatestBenchmark = -1;
    LinesChanged();
}

const MeasurementRecord& ReportLineModel::Record(int index) const
{
    CheckIndex(index, Count());
    return LineRecords[static_cast<std::size_t>(index)];
}

const std::string& ReportLineModel::Hint(int index) const
{
    CheckIndex(index, Count());
    return Hints[static_cast<std::size_t>(index)];
}

const MeasurementRecord* ReportLineModel::LatestBenchmarkSince(std::size_t mark) const
{
    // With a mark of 7, a benchmark added as the eighth line qualifies. The returned pointer leads
    // into the vector, so use it before the lines change again.
    if (LatestBenchmark < 0 || LatestBenchmarkMark <= mark)
        return nullptr;
    return &LineRecords[static_cast<std::size_t>(LatestBenchmark)];
}
