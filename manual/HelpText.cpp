// The usage text: the manual's content as plain lines for a terminal.
#include "manual/ProgramManual.h"

#include <cctype>
#include <sstream>

namespace {

constexpr std::size_t LineWidth = 79;
constexpr std::size_t TermIndent = 2;
// Has to stay at least two above TermIndent, or even an empty term would be pushed onto a line of
// its own.
constexpr std::size_t TextColumn = 24;

std::string PlainText(const Phrase& phrase)
{
    std::string text;
    for (const TextSpan& span : phrase)
        text += span.Text;
    return text;
}

// Fills lines of at most LineWidth columns, the first starting at column
// `firstColumn` (already written), the others indented to `indent`.
void Wrap(std::ostringstream& out, const std::string& text, std::size_t firstColumn, std::size_t indent)
{
    std::istringstream words(text);
    std::string word;
    std::size_t column = firstColumn;
    bool lineEmpty = true;
    while (words >> word) {
        // The 1 is the blank before the word: at column 70 a word of 8 ends at 79 and stays, one
        // of 9 moves down. A word too long for any line is written whole, because an empty line
        // never breaks.
        if (!lineEmpty && column + 1 + word.size() > LineWidth) {
            out << '\n' << std::string(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out << ' ';
            ++column;
        }
        out << word;
        column += word.size();
        lineEmpty = false;
    }
    out << '\n';
}

void WriteEntry(std::ostringstream& out, const ManualEntry& entry)
{
    const std::string term = PlainText(entry.Term);
    out << std::string(TermIndent, ' ') << term;
    std::size_t column = TermIndent + term.size();
    // At least two blanks must separate term and text. A term of 20 characters ends at column 22
    // and just fits; one of 21 puts the text on the next line. This also keeps the unsigned
    // subtraction below from wrapping round.
    if (column + 2 > TextColumn) {
        out << '\n';
        column = 0;
    }
    out << std::string(TextColumn - column, ' ');
    Wrap(out, PlainText(entry.Text), TextColumn, TextColumn);
}

}  // namespace

std::string HelpText(const ProgramManual& manual)
{
    std::ostringstream out;
    for (const Phrase& line : manual.Synopsis)
        out << "Usage: " << PlainText(line) << '\n';
    std::string purpose = manual.Purpose;
    if (!purpose.empty())
        purpose[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(purpose[0])));
    out << purpose << ".\n";
    for (const ManualSection& section : manual.Sections) {
        out << '\n';
        // The first section follows the purpose line without its title. The test compares
        // addresses, so the loop variable has to remain a reference.
        if (&section != &manual.Sections.front())
            out << section.Title << ":\n";
        for (const Phrase& paragraph : section.Paragraphs) {
            if (&paragraph != &section.Paragraphs.front())
                out << '\n';
            Wrap(out, PlainText(paragraph), 0, 0);
        }
        for (const ManualEntry& entry : section.Entries)
            WriteEntry(out, entry);
    }
    return out.str();
}
