/*
 * Keeps the table of export formats and looks rows up by id or by file name. Each row carries a
 * function that makes a new writer, owned by the caller.
 */
#include "results/ExportFormats.h"

#include <algorithm>
#include <cctype>

namespace {

template <typename Writer>
std::unique_ptr<ResultsWriter> Make()
{
    return std::make_unique<Writer>();
}

const ExportFormat Formats[] = {
    {ExportFormatId::Json, "json", "JSON", ".json", "JSON files (*.json)|*.json", &Make<JsonResultsWriter>},
    {ExportFormatId::Csv, "csv", "CSV", ".csv", "CSV files (*.csv)|*.csv", &Make<CsvResultsWriter>},
};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

}  // namespace

std::span<const ExportFormat> ExportFormats()
{
    return Formats;
}

const ExportFormat& ExportFormatOf(ExportFormatId id)
{
    // The result is dereferenced unchecked, so every ExportFormatId needs a row in the table.
    return *std::find_if(std::begin(Formats), std::end(Formats),
                         [id](const ExportFormat& row) { return row.Id == id; });
}

const ExportFormat& ExportFormatFor(const std::string& fileName)
{
    const std::string lower = Lower(fileName);
    // "Report.JSON" is lowered first and so matches ".json"; extensions in the table must be lower
    // case.
    for (const ExportFormat& row : Formats)
        if (lower.ends_with(row.Extension))
            return row;
    return Formats[0];
}
