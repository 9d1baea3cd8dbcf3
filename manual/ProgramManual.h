#pragma once

#include "platform/LongOptions.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a user reads about the program, kept once and shown two ways: as
// the usage text of --help and as the manual page. Both are made from the
// same content, and the long options come from the program's own option
// table, so an option added there shows up in both without more work.

// A run of text in one style. Help text shows every style plainly; the
// manual page sets Bold for what is typed as shown and Italic for what the
// user replaces.
struct TextSpan {
    enum class Style { Plain, Bold, Italic };
    Style Kind = Style::Plain;
    std::string Text;
};
using Phrase = std::vector<TextSpan>;

// "*word*" is bold, "<word>" is italic, everything else plain; a '*' or '<'
// without its closing mark stays plain text.
Phrase ParseMarkup(std::string_view markup);

struct ManualEntry {
    Phrase Term;  // e.g. "--json=FILE", or "/B, -B"
    Phrase Text;
};

struct ManualSection {
    std::string Title;              // "Options", shown upper-case in the page
    std::vector<Phrase> Paragraphs;  // before the entries
    std::vector<ManualEntry> Entries;
};

struct ProgramManual {
    std::string Name;     // "strlcomp-bench"
    std::string Purpose;  // the one line after the name
    std::vector<Phrase> Synopsis;
    std::vector<ManualSection> Sections;
};

// The manual of this program with the given long options.
ProgramManual BuildProgramManual(std::span<const LongOptionRow> options);

// The usage text for standard output: lines of at most 79 columns.
std::string HelpText(const ProgramManual& manual);

// The manual page in man's source format. `version` heads the page's
// footer, `date` is the page's date (YYYY-MM-DD).
std::string ManPageSource(const ProgramManual& manual, std::string_view version, std::string_view date);

// A bash completion script for the program: the switches, the long
// options, file names after an option whose value is a file (only folders
// and the named endings where the option names them), and the words of a
// value that is one of a few.
std::string BashCompletionScript(std::string_view programName, std::span<const LongOptionRow> options);

// True when the option's value names a file: the leading word of its value
// name ends in "FILE" or is "PATH" ("FILE", "JSONFILE", "PATH[:SYMBOL]"), or
// it takes a list of files.
bool TakesFileName(const LongOptionRow& option);

// What --version prints: the program's name and version, then the build's
// compiler, settings and instruction set, one per line, and the copyright, licence and
// warranty lines.
std::string VersionText();
