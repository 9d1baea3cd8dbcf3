#pragma once

#include "results/MeasurementRecord.h"

#include <optional>
#include <vector>

// The records of the report's lines, one per line and in the report's
// order. The report tells every change of its lines, and the records follow:
// lines that are deleted or cleared take their records with them, and an
// exchange of two lines exchanges their records, so what is exported is
// always the report as it stands.
class ReportRecords {
public:
    // The record of the line that is added next; a command stages it just
    // before it adds the line made from it.
    void Stage(MeasurementRecord record);

    void LineAdded(const std::string& line);
    void LineDeleted(int index);
    void LinesExchanged(int index1, int index2);
    void LinesCleared();

    const std::vector<MeasurementRecord>& Records() const { return Lines; }

private:
    std::optional<MeasurementRecord> Staged;
    std::vector<MeasurementRecord> Lines;
};
