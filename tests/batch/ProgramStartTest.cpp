// What a start does, chosen from the parsed options before anything runs.
#include "app/ProgramStart.h"

#include <gtest/gtest.h>

namespace {

// The options that these long options, given with those values, stand for.
ProgramOptions Options(const std::vector<std::pair<std::string, std::string>>& values,
                       std::vector<std::string> unknown = {}, std::vector<std::string> errors = {})
{
    // Only help, version, instructions and compare change the options here. Another name in the
    // list would leave them untouched, so a case for a further option needs its own line in this
    // loop.
    ProgramOptions options;
    for (const auto& [name, value] : values) {
        // Or-ing keeps a flag that an earlier pair has set. With plain assignment, version
        // followed by help would clear Version again on the second pass.
        options.Help |= name == "help";
        options.Version |= name == "version";
        options.Instructions |= name == "instructions";
        if (name == "compare")
            options.CompareFiles.push_back(value);
    }
    options.Unknown = std::move(unknown);
    options.Errors = std::move(errors);
    return options;
}

// One row of the decision table: the parsed options, whether a window can open, whether a batch
// switch was given, and the start that must follow.
struct StartCase {
    ProgramOptions Given;
    bool WindowCanOpen;
    bool BatchSwitch;
    StartKind Expected;
};

TEST(ProgramStartTest, HelpThenVersionThenErrorsThenCompareThenDisplayAndSwitchesDecide)
{
    // The rows pair conditions to pin which one wins. Version, help and an error together still
    // give Help, and a comparison needs no display. The batch switch matters only without a
    // display: with one the start is Window, without one Console. An unknown option alone is no
    // usage error, as the last row shows.
    const StartCase cases[] = {
        {Options({{"help", ""}}), true, true, StartKind::Help},
        {Options({{"version", ""}, {"help", ""}}, {}, {"option --json needs FILE"}), false, false, StartKind::Help},
        {Options({{"version", ""}}, {}, {"option --json needs FILE"}), true, true, StartKind::Version},
        {Options({}, {}, {"option --json needs FILE"}), true, true, StartKind::UsageError},
        {Options({{"compare", "a.txt"}}, {}, {"option --json needs FILE"}), true, false, StartKind::UsageError},
        {Options({{"compare", "a.txt"}}), true, false, StartKind::Compare},
        {Options({{"compare", "a.txt"}}), false, false, StartKind::Compare},
        {Options({{"instructions", ""}}), true, false, StartKind::Instructions},
        {Options({{"instructions", ""}}, {}, {"option --json needs FILE"}), false, false, StartKind::UsageError},
        {Options({}), true, false, StartKind::Window},
        {Options({}), true, true, StartKind::Window},
        {Options({}), false, true, StartKind::Console},
        {Options({}), false, false, StartKind::NoWindow},
        {Options({}, {"--nonsense"}), false, true, StartKind::Console},
    };
    for (const StartCase& c : cases) {
        // The table is const, so the switch goes into a copy. Benchmark stands for the batch
        // switches in this test.
        ProgramOptions given = c.Given;
        given.Benchmark = c.BatchSwitch;
        const ProgramStart start = ChooseProgramStart(given, c.WindowCanOpen);
        // c refers into the array, so the pointer difference is the row's zero-based index.
        // Iterating by value would make it meaningless.
        EXPECT_EQ(start.Kind, c.Expected) << "case " << (&c - cases);
    }
}

TEST(ProgramStartTest, EveryUnknownOptionGetsOneWarningWhateverTheStart)
{
    // Help wins here although an error and two unknown options are present, so the warnings must
    // not depend on the chosen start.
    const ProgramOptions given = Options({{"help", ""}}, {"--nonsense", "--candidate=x.so"}, {"option --json needs FILE"});
    for (const bool window : {false, true}) {
        const ProgramStart start = ChooseProgramStart(given, window);
        EXPECT_EQ(start.Warnings, (std::vector<std::string>{"unknown option '--nonsense' ignored; see --help",
                                                            "unknown option '--candidate=x.so' ignored; see --help"}));
    }
    // The opposite mix: an error without unknown options. The error text must arrive unchanged in
    // Errors and must not show up as a warning as well.
    ProgramOptions misusedOptions = Options({}, {}, {"option --json needs FILE"});
    misusedOptions.Benchmark = true;
    const ProgramStart misused = ChooseProgramStart(misusedOptions, true);
    EXPECT_EQ(misused.Errors, std::vector<std::string>{"option --json needs FILE"});
    EXPECT_TRUE(misused.Warnings.empty());
}

}  // namespace
