/*
 * Renders one counting outcome as JSON and as CSV. Both walk the passes in counting order and take
 * their figures from the list in CountFigures, once divided by the calls and once whole, so a
 * figure added there appears in both exports without a change here.
 */
#include "counts/CountsExport.h"

#include "benchmark/SubBenchmarkIds.h"
#include "counts/CountsTable.h"
#include "results/ContextJson.h"
#include "results/CsvText.h"

#include <cstdio>

namespace {

using Json = nlohmann::ordered_json;

std::string EntryName(const CountedPass& pass)
{
    return pass.Candidate + "/" + SubBenchmarkName(pass.Sub);
}

Json CountsContext(const ResultsContext& context, const CountingOutcome& outcome)
{
    Json json = ContextObject(context);
    // A counted pass is one repetition of the workload, whatever the timed
    // runs repeat.
    json.erase("benchmark_repetitions");
    // Erasing a key that is not there does nothing, so a context without these entries is fine.
    json.erase("quick_run");
    json["counts"] = {{"source", "callgrind"},
                      {"cycles_estimated", EstimatedCyclesFormula},
                      {"simulated_caches", outcome.Caches},
                      {"loop_only", LoopRowName}};
    return json;
}

Json Entry(const CountedPass& pass)
{
    Json entry = {{"name", EntryName(pass)},
                  {"run_name", EntryName(pass)},
                  {"run_type", "iteration"},
                  {"iterations", pass.Calls}};
    // Returns before the figures are added, so that the zeros of an uncounted pass are not taken
    // for measurements.
    if (pass.Failed) {
        entry["error_occurred"] = true;
        entry["error_message"] = pass.Failure;
        return entry;
    }
    for (const CountFigure& figure : CountFigures())
        entry[figure.JsonName] = PerCall(figure.Of(pass.Counts), pass.Calls);
    // The same figures undivided: 500 instructions over 250 calls stand as 2.0 above and as 500
    // here.
    for (const CountFigure& figure : CountFigures())
        entry[std::string(figure.JsonName) + "_per_pass"] = figure.Of(pass.Counts);
    return entry;
}

std::string Decimal(double value)
{
    // Room enough: the largest 64-bit count over a single call takes 20 digits, a point and four
    // decimals.
    char text[40];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

}  // namespace

std::string CountsJson(const ResultsContext& context, const CountingOutcome& outcome)
{
    Json benchmarks = Json::array();
    for (const CountedPass& pass : outcome.Passes)
        benchmarks.push_back(Entry(pass));
    const Json document = {{"context", CountsContext(context, outcome)}, {"benchmarks", benchmarks}};
    return document.dump(2) + "\n";
}

std::string CountsCsv(const CountingOutcome& outcome)
{
    std::vector<std::string> header = {"candidate", "sub_benchmark", "calls_per_pass"};
    // The columns must follow the order in which the rows are filled below: three leading cells,
    // the figures per call, the figures per pass, then the error.
    for (const CountFigure& figure : CountFigures())
        header.push_back(figure.JsonName);
    for (const CountFigure& figure : CountFigures())
        header.push_back(std::string(figure.JsonName) + "_per_pass");
    header.push_back("error");
    std::string csv = CsvRow(header) + "\r\n";
    for (const CountedPass& pass : outcome.Passes) {
        std::vector<std::string> row = {pass.Candidate, SubBenchmarkName(pass.Sub), std::to_string(pass.Calls)};
        // A failed pass gets empty cells rather than none, which keeps its error under the right
        // heading.
        for (const CountFigure& figure : CountFigures())
            row.push_back(pass.Failed ? "" : Decimal(PerCall(figure.Of(pass.Counts), pass.Calls)));
        for (const CountFigure& figure : CountFigures())
            row.push_back(pass.Failed ? "" : std::to_string(figure.Of(pass.Counts)));
        // Empty for a pass that succeeded.
        row.push_back(pass.Failure);
        csv += CsvRow(row) + "\r\n";
    }
    return csv;
}
