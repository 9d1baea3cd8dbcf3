#include "results/CompareCommand.h"

#include "results/ComparedResults.h"
#include "results/ComparisonTable.h"

#include <ostream>

int RunComparison(const std::vector<std::string>& files, const std::string& formatName,
                  const std::string& expectedVersion, std::ostream& out, std::ostream& errors,
                  std::vector<ComparedSource>* read)
{
    const std::optional<ComparisonFormat> format =
        formatName.empty() ? ComparisonFormat::Markdown : ComparisonFormatNamed(formatName);
    if (!format) {
        errors << "strlcomp-bench: --format takes markdown, csv or json, not \"" << formatName << "\"\n";
        return 2;
    }
    std::vector<ComparedSource> sources;
    for (const std::string& file : files) {
        ComparedInput input = ReadComparedFile(file, expectedVersion);
        if (input.Read)
            sources.push_back(std::move(input.Source));
        else
            errors << "strlcomp-bench: skipped " << ProblemText(input.Problem) << "\n";
    }
    if (sources.empty()) {
        errors << "strlcomp-bench: no file to compare could be read\n";
        return 1;
    }
    out << ComparisonText(CompareSources(sources), *format);
    if (read)
        *read = sources;
    return sources.size() == files.size() ? 0 : 1;
}
