#include "results/ResultsWriter.h"

#include "platform/TextFiles.h"

#include <sstream>

std::string WrittenText(const ResultsWriter& writer, const ResultsContext& context,
                        const std::vector<MeasurementRecord>& records)
{
    std::ostringstream text;
    writer.Write(text, context, records);
    return text.str();
}

void SaveResultsFile(const std::string& fileName, const ResultsWriter& writer, const ResultsContext& context,
                     const std::vector<MeasurementRecord>& records)
{
    // Written whole before the file is touched, so that a writer that
    // fails half-way leaves the old file as it was.
    SaveBytesToFile(fileName, WrittenText(writer, context, records));
}
