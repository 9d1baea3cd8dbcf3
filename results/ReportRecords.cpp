#include "results/ReportRecords.h"

#include <utility>

void ReportRecords::Stage(MeasurementRecord record)
{
    Staged = std::move(record);
}

void ReportRecords::LineAdded(const std::string& line)
{
    // A staged record stands for the line only when the line is the one made
    // from it; any other line is kept as text, so that a record never claims
    // figures its line does not show.
    if (Staged && ReportLineOf(*Staged) == line)
        Lines.push_back(std::move(*Staged));
    else
        Lines.push_back(UnmeasuredRecord(line));
    Staged.reset();
}

void ReportRecords::LineDeleted(int index)
{
    if (index >= 0 && index < static_cast<int>(Lines.size()))
        Lines.erase(Lines.begin() + index);
}

void ReportRecords::LinesExchanged(int index1, int index2)
{
    const int count = static_cast<int>(Lines.size());
    if (index1 >= 0 && index1 < count && index2 >= 0 && index2 < count)
        std::swap(Lines[static_cast<std::size_t>(index1)], Lines[static_cast<std::size_t>(index2)]);
}

void ReportRecords::LinesCleared()
{
    Lines.clear();
    Staged.reset();
}
