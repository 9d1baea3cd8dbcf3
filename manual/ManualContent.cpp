// What the program does, how it is started, what it reads and writes and
// how it ends: the one text behind --help and the manual page.
#include "manual/ProgramManual.h"

#include <string>

namespace {

// Bypasses ParseMarkup, so a '*' or '<' in the text is shown as written. An empty text still gives
// one span, with nothing in it.
Phrase Plain(std::string_view text)
{
    return {{TextSpan::Style::Plain, std::string(text)}};
}

// Both parts go through ParseMarkup, so a literal pair of '*' or a "<...>" in either one is
// consumed as markup and does not reach the reader.
ManualEntry Entry(std::string_view term, std::string_view text)
{
    return {ParseMarkup(term), ParseMarkup(text)};
}

// "--json=FILE", "--compare FILE...", "--help": the value stands as the
// user types it, "=" for a single value, a blank before a list.
Phrase OptionTerm(const LongOptionRow& option)
{
    Phrase term = {{TextSpan::Style::Bold, "--" + std::string(option.Name)}};
    // An option without a value is its bold name alone; its ValueName is not looked at.
    if (option.Argument == OptionArgument::None)
        return term;
    // An option that takes a value but names none still shows that one is expected:
    // "--name=VALUE".
    const std::string valueName = option.ValueName.empty() ? "VALUE" : std::string(option.ValueName);
    // The separator is a span of its own in plain style, so that the page sets neither the name's
    // bold nor the value's italic on it.
    term.push_back({TextSpan::Style::Plain, option.Argument == OptionArgument::Files ? " " : "="});
    term.push_back({TextSpan::Style::Italic, valueName});
    return term;
}

ManualSection Switches()
{
    // Switches are marked bold for more than looks: the manual page escapes the hyphen of a bold
    // span as a minus, so "-B" can be copied from the page and typed. In the help text the marks
    // vanish and the term reads "/B, -B".
    return {"Switches",
            {ParseMarkup("A switch is a whole parameter made of '/' or '-' and one letter, in either case: "
                         "*/b*, *-B* and */B* name the same switch, while *B*, */Bench* and *--B* name none. "
                         "The order of the parameters does not matter and a repeated switch counts once. "
                         "Parameters that name no switch are ignored.")},
            {Entry("*/B*, *-B*",
                   "Run \"Benchmark All\": benchmark every candidate, append the block to the benchmark "
                   "results file and end."),
             Entry("*/V*, *-V*",
                   "Run \"Validate All\": validate every candidate, append the block to the validation "
                   "results file and end. Only when */B* is absent."),
             Entry("*/C*, *-C*",
                   "First delete the validation and the benchmark results file of this machine, so that the "
                   "batch starts fresh files. Alone it runs no batch and the window opens as usual. A file "
                   "that cannot be deleted is left in place without a message.")}};
}

ManualSection Options(std::span<const LongOptionRow> options)
{
    // The entries start out empty and are filled from the table below, in table order. The
    // paragraph is general on purpose of that: it names no option, so a new row needs no change
    // here.
    ManualSection section{"Options",
                          {ParseMarkup("Long options take their value as *--option=value* or as the next "
                                       "parameter; a switch is never taken as a value. A parameter that "
                                       "looks like a long option but is none of these is reported on "
                                       "standard error and otherwise ignored.")},
                          {}};
    // The summary comes from the option table and is taken as plain text, while the term is built
    // span by span; neither is parsed, so the table's authors need not know the markup.
    for (const LongOptionRow& option : options)
        section.Entries.push_back({OptionTerm(option), Plain(option.Summary)});
    return section;
}

ManualSection Files()
{
    // The angle brackets mark the parts that vary and are not printed: the first term reads
    // StrLComp_VERSION_Validation_MACHINE.txt in the help text, and the page sets VERSION and
    // MACHINE in italics. These terms are longer than 20 characters, so their text starts on the
    // line below them.
    return {"Files",
            {ParseMarkup("The results files are named after the program version and the processor class of the "
                         "machine, and live in the current folder. Each batch appends one block: two header "
                         "lines (date, build, operating system, processor), the report lines and an empty "
                         "line.")},
            {Entry("StrLComp_<VERSION>_Validation_<MACHINE>.txt", "Written by \"Validate All\" and */V*."),
             Entry("StrLComp_<VERSION>_Benchmark_<MACHINE>.txt", "Written by \"Benchmark All\" and */B*."),
             Entry("StrLComp_<VERSION>_Results_<MACHINE>.txt",
                   "The name the window offers when the report is saved; never deleted by */C*."),
             Entry("$XDG_CONFIG_HOME/strlcomp-bench/machine-id",
                   "This machine's id for results servers, a random UUID (*~/.config/strlcomp-bench/machine-id* "
                   "when *XDG_CONFIG_HOME* is unset). Made by the first *--submit*; a run without *--submit* "
                   "writes no configuration.")}};
}

ManualSection Counts()
{
    // The formula is written without a multiplication sign because two '*' in one paragraph would
    // pair up as bold marks. As an example of its weights, 100 instructions with 2 mispredicted
    // branches, 3 first-level misses and 1 last-level miss give 100 + 20 + 30 + 100 = 250 cycles.
    // The row name (loop only) has round brackets for a like reason: angle brackets would be taken
    // as italic marks and dropped.
    return {"Counting instructions",
            {ParseMarkup("*--instructions* starts the tool once more on the simulated processor of Valgrind's "
                         "Callgrind (*valgrind --tool=callgrind*), with its cache and branch simulation and with "
                         "counting off at the start. For each candidate (all of them, or those *--filter* picks, "
                         "loaded ones included) and each sub-benchmark it runs one workload pass uncounted, so that "
                         "the simulated caches are warm, then counts one pass: instructions executed, conditional "
                         "branches and the mispredicted ones, data reads, first-level and last-level cache misses, "
                         "and the estimated cycles. The counts are exact: two runs give the same numbers, however "
                         "busy the machine."),
             ParseMarkup("Estimated cycles, in Callgrind's event names: Ir + 10 (Bcm + Bim) + 10 (I1mr + D1mr + "
                         "D1mw) + 100 (ILmr + DLmr + DLmw), that is one cycle per instruction, ten per mispredicted "
                         "branch and per first-level miss, a hundred per last-level miss."),
             ParseMarkup("The table on standard output gives each sub-benchmark per call (the pass divided by its "
                         "calls, the benchmark's loop and its indirect call included, as in the timings) and per "
                         "workload pass, sorted by estimated cycles per call. The row (loop only) counts a "
                         "candidate that returns at once: a candidate's own cost per call is its figure less the "
                         "loop's. *--json* writes the counts as user counters of each benchmark entry "
                         "(instructions, cycles_estimated, ...), *--csv* one row per candidate and sub-benchmark, "
                         "*--chart* draws the estimated cycles per call. "
                         "Without valgrind the tool says how to install it and ends with exit status 1.")},
            {}};
}

ManualSection Duel()
{
    // The limits here, such as 0.5 %, 5 s and 95 %, are literal text, as are the option names.
    // Unlike the Options section nothing derives them, so a change to the duel's rules or to an
    // option's name has to be repeated here by hand.
    return {"Duels",
            {ParseMarkup("*--duel* times the named candidates against the first, the baseline, in many short "
                         "rounds: for each sub-benchmark every round times each candidate over the same slice of "
                         "its workload, in an order drawn anew, on one processor (*--duel-method=duet*: the "
                         "baseline and another side by side on two, swapping every round). Each round gives each "
                         "candidate its speed ratio to the baseline; the total is the ratio of the three summed in "
                         "the benchmark's units. The estimate is Hodges-Lehmann on the logarithms of the ratios "
                         "with the Wilcoxon signed-rank 95 % interval. A slice during which the thread was "
                         "switched out is timed again, a round whose slice stays so is dropped; both are counted. "
                         "Rounds go on until every interval is within 0.5 % either way (after 5 s at the "
                         "least), or *--duel-time* is spent. Loaded candidates are validated first, and a wrong one is refused with its "
                         "failure report. Nothing is drawn from the pseudo-random source."),
             ParseMarkup("Standard output gets a summary line and one verdict line per candidate; *--json* "
                         "writes every round, the standings, the method and the machine, *--csv* one row per "
                         "candidate and sub-benchmark, *--chart* the forest plot. A refused duel ends with exit "
                         "status 1.")},
            {}};
}

ManualSection ExitStatus()
{
    // The entries stand in order of precedence, not of number, and the paragraph above them relies
    // on it. A batch with a failed candidate that then receives a signal ends with 5, because 5 is
    // listed before 4; a failed candidate together with lost console output gives 4, listed before
    // 3. Sorting the list, or adding a status at its end, would change what the manual promises.
    // In 128 + <n>, Ctrl-C is signal 2, hence 130.
    return {"Exit status",
            {ParseMarkup("Where several apply, the status is the first that applies, in this order.")},
            {Entry("1", "An error, shown in the window or printed on standard error: a batch on the console that "
                        "could not finish, a file that *--compare* could not read, or *--help* or *--version* "
                        "output that could not be written."),
             Entry("2", "Nothing could run: a long option was misused (a missing or unwanted value, an option "
                        "without the one it belongs with), a setting was bad, a batch's *--json*, *--csv* or "
                        "*--chart* file could not be written, or the window was wanted and no display is "
                        "available."),
             Entry("128 + <n>", "Ended by signal <n> (130 for Ctrl-C); the results file stays as it was."),
             Entry("6", "The results were written (the batch's block, or the exports of *--duel* or "
                        "*--instructions*), but *--submit* could not hand them to the results server; standard "
                        "error says why, and every file written is kept."),
             Entry("5", "The batch's block was written, then a signal came; the exports and charts were "
                        "finished first."),
             Entry("4", "The batch's block was written, and a candidate in it failed: its line says Failed."),
             Entry("3", "The batch's block was written, but some of its console output could not be (a closed "
                        "pipe or descriptor, a full disk)."),
             Entry("0", "Done: the batch ran to its end and its block was written, the window was closed, or "
                        "*--help* or *--version* was shown.")}};
}

ManualSection Environment()
{
    // There are no paragraphs, so both outputs go from the title straight to the entries. Where a
    // variable is shown with a value, the mark ends before the '=': the name is bold, the '='
    // plain and the placeholder italic, the same look as an option's term. The entry for
    // XDG_CONFIG_HOME refers to the Files section by its title, so the two have to be renamed
    // together.
    return {"Environment",
            {},
            {Entry("*DISPLAY*, *WAYLAND_DISPLAY*, *QT_QPA_PLATFORM*",
                   "Where the window opens; the display is asked by connecting to it. Without a display "
                   "that answers, */B* and */V* run on the console and print each report line as it "
                   "appears; a start that needs the window says so and ends with exit status 2."),
             Entry("*LC_TIME*", "The date and time format of the results files' header lines."),
             Entry("*LC_NUMERIC*", "The decimal separator of the spread percentages that the window shows and reads."),
             Entry("*STRLCOMP_BENCHMARK_REPETITIONS*=<n>",
                   "From 1 to 3000: each timed run repeats its workload <n> times instead of the built-in counts, "
                   "for quick runs of the tool itself. Timings made with it are not comparable with real ones."),
             Entry("*STRLCOMP_RESULTS_TOKEN*",
                   "The token that *--submit* shows the results server, as *strlcomp-results-server token add* "
                   "printed it. Only ever read from here: a command line is visible to every user of the "
                   "machine."),
             Entry("*XDG_CONFIG_HOME*", "Where *--submit* keeps this machine's id (see Files)."),
             Entry("*STRLCOMP_TIME_LIMIT*=<seconds>",
                   "The time limit of each child process in which a candidate of *--candidates* is validated "
                   "or benchmarked, and in which its library is first loaded; a fraction is allowed. Unset, the "
                   "limit is twenty times what the reference comparison takes for the same work on this "
                   "machine, and never less than 10 s. A candidate that does not finish in time, or that ends "
                   "its process (exit, abort, a fault outside its calls), gets a \"Failed\" line and its reason "
                   "on standard error; the batch goes on.")}};
}

}  // namespace

// Gathers the whole content in memory and formats nothing; line widths, fonts and escapes are left
// to the functions that take the finished manual. The rows are read during the call and their
// texts copied into strings, so the result does not depend on the table afterwards.
ProgramManual BuildProgramManual(std::span<const LongOptionRow> options)
{
    ProgramManual manual;
    manual.Name = "strlcomp-bench";
    // Starts in lower case and has no full stop because it is used in two ways: the page puts it
    // after the name and a dash, while the help text raises the first letter and adds the stop.
    manual.Purpose = "validate and benchmark implementations of a bounded string comparison";
    // The square brackets and the bar are ordinary text to ParseMarkup; just the '*' pairs and
    // <OPTION> are marks. Each phrase in this list becomes one usage line.
    manual.Synopsis = {ParseMarkup("*strlcomp-bench* [*/B* | */V*] [*/C*] [<OPTION>...]")};
    // Both outputs keep this order. Description has to stay first: the help text leaves out the
    // title of whichever section leads, so another one put before it would lose its heading and
    // Description would gain one.
    manual.Sections = {
        {"Description",
         {ParseMarkup("*strlcomp-bench* checks and times competing implementations of StrLComp, the comparison "
                      "of two zero-terminated byte strings over at most a given number of characters. It "
                      "validates the selected candidate against a reference comparison, benchmarks it with "
                      "three timed sub-benchmarks, and measures how much its timings scatter from run to run "
                      "and between the alignment copies of one implementation."),
          ParseMarkup("Started without a switch it opens its window. With */B* or */V* it runs one batch over "
                      "all candidates unattended, appends the block to this machine's results file in the "
                      "current folder, and ends.")},
         {}},
        Switches(),
        Options(options),
        Files(),
        Counts(),
        Duel(),
        ExitStatus(),
        Environment(),
    };
    return manual;
}
