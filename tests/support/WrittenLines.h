#pragma once

#include "platform/TStrings.h"
#include "results/ResultsWriter.h"

#include <sstream>
#include <string>
#include <vector>

// What a writer writes for the records, one item per line.
inline TStringList WrittenLines(const ResultsWriter& writer, const ResultsContext& context,
                                const std::vector<MeasurementRecord>& records)
{
    TStringList lines;
    std::istringstream text(WrittenText(writer, context, records));
    for (std::string line; std::getline(text, line);)
        lines.Add(line);
    return lines;
}
