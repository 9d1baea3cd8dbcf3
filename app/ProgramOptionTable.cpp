/*
 * Builds the list of long options on the first call and hands out a view of the same list from
 * then on. Most rows are written out as literals, while each export format adds a row of its own,
 * so a new format brings its option without a change here. Rows refer to text stored elsewhere, so
 * the generated summaries are kept for the rest of the program's run.
 */
#include "app/ProgramOptionTable.h"

#include "results/ExportFormats.h"

#include <deque>
#include <string>
#include <vector>

namespace {

// Each long option the program knows: its name, what it takes and how the
// usage text shows it. The exports' options follow the export formats.
std::vector<LongOptionRow> BuildTable()
{
    // The rows keep views of the summaries, which therefore live as long as the table.
    static std::deque<std::string> summaries;
    // The fifth text, where given, lists the values or file endings to choose from, separated by
    // spaces; a row without it gets that member's default.
    std::vector<LongOptionRow> table = {
        {"chart", OptionArgument::Required, "FILE",
         "with /B or /V, --compare or --instructions, also draw the chart as FILE (.svg or .png)", ".svg .png"},
        {"candidates", OptionArgument::Required, "PATH[:SYMBOL,...]",
         "load candidates from a shared library: its StrLComp* functions, or the listed symbols"},
        {"filter", OptionArgument::Required, "PATTERN",
         "/B, /V and --instructions run only the candidates whose names match"},
    };
    for (const ExportFormat& format : ExportFormats()) {
        // A deque leaves its elements in place when it grows at the end, so the view taken from
        // back() below holds after later additions. A vector could move the strings and leave
        // earlier rows pointing at freed memory.
        summaries.push_back("with /B or /V (or --instructions), also write the results (or the counts) as " +
                            std::string(format.Title));
        table.push_back({format.Option, OptionArgument::Required, "FILE", summaries.back()});
    }
    // These texts are literals, which last as long as the program, so they need no place in
    // summaries.
    table.insert(table.end(), {
        {"compare", OptionArgument::Files, "FILE...",
         "compare the totals in results files and JSON files; no window, no batch"},
        {"instructions", OptionArgument::None, "",
         "count instructions, branches, cache misses and estimated cycles per call on Callgrind's simulated "
         "processor (valgrind); no window, no batch"},
        {"format", OptionArgument::Required, "FORMAT", "the --compare table as markdown (default), csv or json",
         "markdown csv json"},
        {"duel", OptionArgument::Required, "NAME,NAME[,...]",
         "time the named candidates (names or patterns, loaded ones too; the first is the baseline) "
         "against each other in short paired rounds and give each one's speed ratio with a 95 % interval; "
         "no window, no batch; with --json, --csv and --chart also write its results"},
        {"duel-time", OptionArgument::Required, "SECONDS", "with --duel, the most time its rounds may take (default 60)"},
        {"duel-method", OptionArgument::Required, "METHOD",
         "with --duel, interleaved (default: in turn on one processor) or duet (side by side on two)",
         "interleaved duet"},
        {"submit", OptionArgument::Required, "URL",
         "with /B or /V (or --duel or --instructions), also post the results as JSON to the results server at URL "
         "once the files are written; the token comes from STRLCOMP_RESULTS_TOKEN"},
        {"jobs", OptionArgument::Required, "N",
         "validate on N worker threads (default: one per usable processor); "
         "--jobs=1 for a loaded candidate that is not safe to call from several threads"},
        {"help", OptionArgument::None, "", "show this usage text and exit"},
        {"version", OptionArgument::None, "", "show the version, compiler and build settings and exit"},
    });
    return table;
}

}  // namespace

std::span<const LongOptionRow> ProgramLongOptions()
{
    // Built once, even when several threads make the first call together. The table is never
    // changed afterwards, so the returned span stays valid and callers need not copy the rows.
    static const std::vector<LongOptionRow> table = BuildTable();
    return table;
}
