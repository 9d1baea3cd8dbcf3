// Long options in GNU form beside the switches, which they never hide.
#include "platform/LongOptions.h"

#include <gtest/gtest.h>

namespace {

// One option for each kind of argument: none, exactly one, and a list of files. The third column
// is the word that the error messages show for a missing value.
const LongOptionRow Table[] = {
    {"help", OptionArgument::None, "", "show the usage"},
    {"json", OptionArgument::Required, "FILE", "write JSON"},
    {"compare", OptionArgument::Files, "FILE...", "compare files"},
};

using Values = std::vector<std::pair<std::string, std::string>>;

struct ParseCase {
    std::vector<std::string> Parameters;
    // Name and value pairs in the order of the command line, with a repeated option listed each
    // time.
    Values Given;
    std::vector<std::string> Unknown;
    std::vector<std::string> Errors;
};

// An equals sign splits only at its first place, so --json=x=y gives "x=y". A file list ends at
// the first switch, so c.txt behind /v belongs to no option. Parameters that do not begin with two
// dashes, and the bare "--", are passed over without a complaint.
const ParseCase Cases[] = {
    {{"/B", "--json=a.json"}, {{"json", "a.json"}}, {}, {}},
    {{"--json", "a.json", "/B"}, {{"json", "a.json"}}, {}, {}},
    {{"--json=x=y", "--json", "b"}, {{"json", "x=y"}, {"json", "b"}}, {}, {}},
    {{"--help"}, {{"help", ""}}, {}, {}},
    {{"--help=yes"}, {}, {}, {"option --help takes no value"}},
    // A switch is never swallowed as a value, nor is another option.
    {{"--json", "/B"}, {}, {}, {"option --json needs FILE"}},
    {{"--json", "--help"}, {{"help", ""}}, {}, {"option --json needs FILE"}},
    {{"--json="}, {}, {}, {"option --json needs FILE"}},
    {{"--json"}, {}, {}, {"option --json needs FILE"}},
    {{"--compare", "a.txt", "b.json", "/v", "c.txt"}, {{"compare", "a.txt"}, {"compare", "b.json"}}, {}, {}},
    {{"--compare=a.txt", "b.txt"}, {{"compare", "a.txt"}, {"compare", "b.txt"}}, {}, {}},
    {{"--compare", "--json=j"}, {{"json", "j"}}, {}, {"option --compare needs FILE..."}},
    // Only exact names count: no abbreviations, no look-alikes.
    {{"--nonsense", "--jso=x", "--JSON=x", "-json"}, {}, {"--nonsense", "--jso=x", "--JSON=x"}, {}},
    {{"--", "-", "results.txt", "/C"}, {}, {}, {}},
};

// The three lists are compared apart, so a parameter that lands in the wrong one fails twice:
// where it is missing and where it is too many.
TEST(LongOptions, ParseCases)
{
    for (const ParseCase& test : Cases) {
        SCOPED_TRACE(testing::PrintToString(test.Parameters));
        const ParsedOptions parsed = ParseLongOptions(test.Parameters, Table);
        EXPECT_EQ(parsed.Values, test.Given);
        EXPECT_EQ(parsed.Unknown, test.Unknown);
        EXPECT_EQ(parsed.Errors, test.Errors);
    }
}

TEST(LongOptions, ValuesAreFoundByName)
{
    const ParsedOptions parsed = ParseLongOptions({"--json=a", "/B", "--help", "--json", "b"}, Table);
    EXPECT_TRUE(parsed.Given("help"));
    EXPECT_FALSE(parsed.Given("compare"));
    // Both spellings, with the equals sign and with a separate value, feed the same list in the
    // order given.
    EXPECT_EQ(parsed.ValuesOf("json"), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
