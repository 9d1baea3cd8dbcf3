#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Long options in GNU form: "--name", "--name=value" and "--name value".
// They are never switches in the sense of /B /V /C: a parameter that names
// a switch is never taken as an option's value, so the switch rules hold
// whatever long options stand around them.

enum class OptionArgument {
    None,      // --help
    Required,  // --json=FILE or --json FILE
    Files,     // --compare FILE...: every following parameter up to the
               // next long option or switch
};

struct LongOptionRow {
    std::string_view Name;       // without the leading "--"
    OptionArgument Argument;
    std::string_view ValueName;  // as the usage text shows it, e.g. "FILE"
    std::string_view Summary;    // one line for the usage text
    // What the value may be, blank-separated, for completion: the words of
    // a value that is one of a few ("markdown csv json"), or the endings of
    // a file's name (".svg .png"). Empty: anything.
    std::string_view Values = {};
};

struct ParsedOptions {
    // Every option given, in command-line order; an option without argument
    // has an empty value, one that takes files has one entry per file.
    std::vector<std::pair<std::string, std::string>> Values;
    // Parameters that look like long options but are none of the table's,
    // as given ("--nonsense", "--candidate=x").
    std::vector<std::string> Unknown;
    // One message per misuse of a known option ("--json needs a value").
    std::vector<std::string> Errors;

    bool Given(std::string_view name) const;
    std::vector<std::string> ValuesOf(std::string_view name) const;
};

// True for "--" followed by at least one character.
bool LooksLikeLongOption(const std::string& parameter);

ParsedOptions ParseLongOptions(const std::vector<std::string>& parameters, std::span<const LongOptionRow> table);
