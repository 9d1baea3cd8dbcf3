/*
 * Reads the files in the order given, pools their columns and prints one table of them all. A
 * problem is reported and turns the exit code to 1 but does not stop the run, so what could be
 * read is still compared.
 */
#include "results/CompareCommand.h"

#include "results/ComparedResults.h"
#include "results/ComparisonTable.h"

#include <ostream>

int RunComparison(const std::vector<std::string>& files, ComparisonFormat format,
                  const std::string& programVersion, std::ostream& out, std::ostream& errors,
                  std::vector<ComparedSource>* read)
{
    std::vector<ComparedSource> sources;
    bool allRead = true;
    for (const std::string& file : files) {
        ComparedInput input = ReadComparedFile(file);
        for (const InputProblem& problem : input.Problems) {
            errors << "strlcomp-bench: skipped " << ProblemText(problem) << "\n";
            allRead = false;
        }
        // One file can bring both problems and columns: a bad block is reported while the good
        // ones still count.
        for (ComparedSource& source : input.Sources)
            sources.push_back(std::move(source));
    }
    // Without a column nothing goes to `out`, and `read` keeps what it held.
    if (sources.empty()) {
        errors << "strlcomp-bench: no file to compare could be read\n";
        return 1;
    }
    const Comparison comparison = CompareSources(sources, programVersion);
    out << ComparisonText(comparison, format);
    // The markdown and JSON tables carry their notes; a CSV table is data alone.
    if (format == ComparisonFormat::Csv)
        for (const std::string& note : comparison.Notes)
            errors << "strlcomp-bench: note: " << note << "\n";
    if (read)
        *read = sources;
    return allRead ? 0 : 1;
}
