// The command line read once at entry: typed values, and every misuse
// found before anything runs.
#include "app/ProgramOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Messages = std::vector<std::string>;

// Whole lists are compared, so the order and number of messages count as much as their wording. In
// the last case --jobs is wrong twice, as x and as 0, but only the first is reported, while
// --duel-time=-1 breaks two rules and gets two messages.
TEST(ProgramOptions, EveryMisuseIsFoundAtEntryInTheOrderOfTheRules)
{
    // Values are judged beyond their spelling: "out" and "./out" count as one file, and an output
    // in a folder that does not exist is refused before the batch starts. That case relies on the
    // machine having no /nonexistent-folder. Where an option is repeated, a later bad value is
    // found behind a good one, as with c.svg and c.jpg.
    const struct {
        std::vector<std::string> Parameters;
        Messages Errors;
    } cases[] = {
        {{"/B", "--json=a.json", "--csv=a.csv", "--jobs=2", "--filter=*_a"}, {}},
        {{"--json"}, {"option --json needs FILE"}},
        {{"/V", "--jobs=0"}, {"option --jobs needs N, a whole number of workers from 1 up, not \"0\""}},
        {{"/C", "--chart=c.svg"},
         {"--chart draws the chart of a batch or a comparison: give /B, /V or --compare with it"}},
        {{"/B", "--chart=c.svg", "--chart=c.jpg"}, {"--chart: The chart file \"c.jpg\" must end in .svg or .png"}},
        {{"--duel=A_a,B_b", "/B"}, {"--duel runs no batch; give it without /B, /V, /C and --compare"}},
        {{"--csv=a.csv"}, {"--json and --csv write a batch's results; give /B or /V with them"}},
        {{"--format=json"}, {"--format is the format of the --compare table; give --compare with it"}},
        {{"--compare", "a.txt", "-c"},
         {"--compare runs no batch; give it without /B, /V, /C, --json and --csv"}},
        {{"--instructions", "/V"}, {"--instructions runs alone; give it without /B, /V, /C and --compare"}},
        {{"/B", "--json=out", "--csv=./out"},
         {"--json=out and --csv=./out lead to the same file; give each output a file of its own"}},
        {{"/B", "--csv=/nonexistent-folder/a.csv"},
         {"--csv=/nonexistent-folder/a.csv cannot be written (the folder \"/nonexistent-folder\" does not exist); "
          "nothing was run"}},
        // A comparison prints its table before it writes a chart, so its
        // outputs are not tried beforehand.
        {{"--compare", "a.txt", "--chart=/nonexistent-folder/c.svg"}, {}},
        {{"--duel=A_a,B_b", "--duel-time=0", "--duel-method=fast"},
         {"--duel-time needs a number of seconds above 0, not '0'",
          "--duel-method is interleaved or duet, not 'fast'"}},
        {{"--duel-method=duet"}, {"--duel-time and --duel-method belong to a duel; give --duel with them"}},
        {{"--compare", "a.txt", "--format=html"}, {"--format takes markdown, csv or json, not \"html\""}},
        // Every rule speaks, each once, the parser's own messages first.
        {{"--jobs=x", "--json", "--duel-time=-1", "/B", "--format=csv", "--jobs=0"},
         {"option --json needs FILE", "option --jobs needs N, a whole number of workers from 1 up, not \"x\"",
          "--format is the format of the --compare table; give --compare with it",
          "--duel-time needs a number of seconds above 0, not '-1'",
          "--duel-time and --duel-method belong to a duel; give --duel with them"}},
    };
    for (const auto& c : cases) {
        // Names the parameters of the failing case, which the compared messages alone may not
        // tell.
        SCOPED_TRACE(testing::PrintToString(c.Parameters));
        EXPECT_EQ(ReadProgramOptions(c.Parameters, true).Errors, c.Errors);
    }
}

TEST(ProgramOptions, TheValuesAreTypedOnceTheLastOneCountingWhereOnlyOneCan)
{
    // Options with room for one value keep the last: --jobs=8 and --jobs=3 give 3. The filters are
    // collected instead, and both patterns stay in the order given.
    const ProgramOptions options = ReadProgramOptions(
        {"--csv=b.csv", "-b", "--json", "a.json", "--candidates=x.so", "--jobs=8", "--csv=c.csv", "--jobs=3",
         "--filter=*_a", "--filter=*_b", "--chart=c.svg", "--nonsense"},
        true);
    EXPECT_EQ(options.Errors, Messages{});
    EXPECT_TRUE(options.AnyParameter);
    EXPECT_TRUE(options.Benchmark);
    EXPECT_FALSE(options.Validate || options.Clean || options.Help || options.Duel || options.Instructions);
    // All three exports are kept in the order given: CSV, JSON, CSV. LastExport then picks the
    // latest of its format, c.csv and not b.csv.
    ASSERT_EQ(options.Exports.size(), 3u);
    EXPECT_EQ(options.Exports[0].Format, ExportFormatId::Csv);
    EXPECT_EQ(options.Exports[1].Format, ExportFormatId::Json);
    EXPECT_EQ(options.Exports[1].Path, "a.json");
    EXPECT_EQ(options.LastExport(ExportFormatId::Csv), "c.csv");
    EXPECT_EQ(options.Jobs, 3u);
    EXPECT_EQ(options.CandidateSources, Messages{"x.so"});
    EXPECT_EQ(options.FilterPatterns, (Messages{"*_a", "*_b"}));
    EXPECT_EQ(options.Charts, Messages{"c.svg"});
    // An unknown option is no error here. It is listed apart while Errors stays empty, so a caller
    // that looks only at Errors will not notice it.
    EXPECT_EQ(options.Unknown, Messages{"--nonsense"});

    const ProgramOptions duel =
        ReadProgramOptions({"--duel=A_a,,B_*", "--duel-time=2.5", "--duel-method=duet"}, true);
    // The empty name between the two commas is dropped, and a pattern is kept as written, not yet
    // matched against any candidate.
    EXPECT_EQ(duel.DuelSettings.Names, (Messages{"A_a", "B_*"}));
    // An exact comparison works because 2.5 has an exact binary form; a value such as 0.1 would be
    // a poorer choice here.
    EXPECT_EQ(duel.DuelSettings.Seconds, 2.5);
    EXPECT_EQ(duel.DuelSettings.Method, DuelMethod::Duet);
    EXPECT_EQ(ReadProgramOptions({"--compare", "a.txt", "--format=csv"}, true).CompareFormat, ComparisonFormat::Csv);
    EXPECT_FALSE(ReadProgramOptions({}, true).AnyParameter);
    // Without --jobs the value is absent, not 0, so that "not asked for" stays distinct from a
    // number, and 0 itself is refused as a misuse.
    EXPECT_FALSE(ReadProgramOptions({"/C"}, true).Jobs.has_value());
}

}  // namespace
