#include "results/ResultsWriter.h"

#include "platform/TextFiles.h"

#include <algorithm>
#include <cctype>

void ResultsWriter::Write(const std::string& fileName, const ResultsContext& context,
                          const std::vector<MeasurementRecord>& records) const
{
    // Files for the tools of this system end their lines in LF alone; only
    // the results files keep their CR LF.
    const TStringList lines = Lines(context, records);
    std::string content;
    for (const std::string& line : lines.Items())
        content += line + '\n';
    SaveBytesToFile(fileName, content);
}

std::unique_ptr<ResultsWriter> ExportWriterFor(const std::string& fileName)
{
    std::string lower = fileName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.ends_with(".csv"))
        return std::make_unique<CsvResultsWriter>();
    return std::make_unique<JsonResultsWriter>();
}
