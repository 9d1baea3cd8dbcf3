#pragma once

#include "results/ResultsWriter.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

// The formats that the report's records are exported in, one row each. The
// command line's options (--json, --csv), the export dialog's filters and
// the choice of writer by a file's name all come from these rows, so that a
// new format is one row and one writer.
enum class ExportFormatId { Json, Csv };

struct ExportFormat {
    ExportFormatId Id;
    std::string_view Option;        // the long option that asks for it, without "--"
    std::string_view Title;         // as texts name it: "JSON"
    std::string_view Extension;     // with its dot: ".json"
    std::string_view DialogFilter;  // "JSON files (*.json)|*.json"
    std::unique_ptr<ResultsWriter> (*MakeWriter)();
};

// In the order of the export dialog's filters; the first is the default.
std::span<const ExportFormat> ExportFormats();

const ExportFormat& ExportFormatOf(ExportFormatId id);

// The row whose extension the file's name ends in (in any case); the first
// row for any other name.
const ExportFormat& ExportFormatFor(const std::string& fileName);
